/*
 * Gives a component its way to the world around it: the parent, the engine and the routines are
 * reached through object_, its names through class_. Both start out null and nothing in Component
 * sets them, so these methods must not be called, not even from a constructor, before both are
 * set.
 */
#include "engine/Component.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

Object* Component::parentObject() const { return object_->parent(); }

Engine& Component::engine() const { return object_->scene().engine(); }

std::string Component::label(std::string_view hook) const {
    std::string out = class_->name;
    out += '.';
    out += hook;
    out += " of ";
    out += object_->path();
    return out;
}

void Component::startRoutine(Routine routine, std::string_view name) {
    if (!object_->activeInScene()) {
        // A routine cannot run on an inactive object; it would end at once.
        Log::error("Routine " + std::string(name) + " of " + object_->path() +
                   " not started: the object is inactive.");
        return;
    }
    engine().routines().start(*this, std::move(routine), std::string(name));
}

void Component::startRoutine(std::string_view name) {
    const RoutineInfo* r = class_->routine(name);
    if (!r) {
        Log::error("Routine " + std::string(name) + " is not a routine of " + class_->name + ".");
        return;
    }
    // make runs before the other overload checks that the object is active, so a refused routine
    // is still built, then dropped.
    startRoutine(r->make(*this), name);
}

void Component::stopRoutines() { engine().routines().cancelOwnedBy(this); }

}  // namespace engine
