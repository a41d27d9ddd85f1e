#include "frames/FrameManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "frames/SaveCurrentFrame.h"

namespace hk {

void FrameManager::describe(engine::ClassInfo<FrameManager>&) {}
HK_COMPONENT(FrameManager);

void FrameManager::started() {
    std::string current = engine().store().getText("CurrentFrame", "N");
    engine::Log::info("START VIEW : " + current);
    _frames.clear();
    for (auto& group : object().children()) _frames.push_back(group->ref());
    for (auto& group : _frames)
        for (auto& frame : std::vector(group->children())) frame->setActive(false);
    for (auto& group : _frames) {
        for (auto& frame : std::vector(group->children())) {
            if (group->name() != "ed") frame->add<SaveCurrentFrame>();
            if (frame->name() == current) frame->setActive(true);
        }
    }
}

}  // namespace hk
