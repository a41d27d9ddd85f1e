/*
 * Sets up a room's frames at start and finds them for other code. The tree has two levels, groups
 * and then frames, and the stored "CurrentFrame" name picks what is shown.
 */
#include "frames/FrameManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frames/SaveCurrentFrame.h"

namespace hk {

void FrameManager::describe(engine::ClassInfo<FrameManager>&) {}
HK_COMPONENT(FrameManager);

void FrameManager::started() {
    std::string current = engine().store().getText("CurrentFrame", "N");
    engine::Log::info("START VIEW : " + current);
    _frames.clear();
    for (auto& group : object().children()) _frames.push_back(group->ref());
    // Every frame is hidden in a first pass, before any is shown. The child lists are copied, so a
    // change to them during the loop cannot invalidate it.
    for (auto& group : _frames)
        for (auto& frame : std::vector(group->children())) frame->setActive(false);
    for (auto& group : _frames) {
        for (auto& frame : std::vector(group->children())) {
            // The recorder is added before the frame can be shown below, so it is already in place
            // then.
            if (group->name() != "ed") frame->add<SaveCurrentFrame>();
            if (frame->name() == current) frame->setActive(true);
        }
    }
}

std::vector<engine::Object*> FrameManager::frames() const {
    std::vector<engine::Object*> out;
    for (auto& group : object().children())
        for (auto& frame : group->children()) out.push_back(frame.get());
    return out;
}

FrameManager* FrameManager::find(const engine::Scene& scene) {
    for (auto& root : scene.roots())
        if (auto* manager = root->get<FrameManager>()) return manager;
    return nullptr;
}

}  // namespace hk
