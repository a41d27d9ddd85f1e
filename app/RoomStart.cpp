/*
 * Writes the flags and the frame given on the command line into the store, and later checks that
 * this frame is the one on show. apply() must run before the first scene loads, shown() once it is
 * up.
 */
#include "app/RoomStart.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frames/FrameManager.h"

namespace hk {

void RoomStart::apply(const Options& o, engine::Engine& e) {
    engine::Store::Batch commit(e.store());
    for (auto& [key, value] : o.sets) {
        e.store().setInt(key, value);
        engine::Log::info("--set " + key + "=" + std::to_string(value));
    }
    // Written after the flags, so it comes last even if one of them uses the same key.
    if (!o.frame.empty()) e.store().setText("CurrentFrame", o.frame);
}

bool RoomStart::shown(const Options& o, engine::Engine& e, std::string& error) {
    if (o.frame.empty()) return true;
    FrameManager* manager = FrameManager::find(e.scene());
    if (!manager) {
        error = "--frame " + o.frame + ": the scene " + e.sceneName() + " has no frames";
        return false;
    }
    std::string names;
    for (engine::Object* frame : manager->frames()) {
        // The name alone is not enough: the frame must also be active in the scene.
        if (frame->name() == o.frame && frame->activeInScene()) return true;
        names += (names.empty() ? "" : ", ") + frame->name();
    }
    error = "--frame " + o.frame + ": no frame of that name shows in " + e.sceneName() + " (its frames: " + names + ")";
    return false;
}

}  // namespace hk
