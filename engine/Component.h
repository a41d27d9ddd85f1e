#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// lifecycle hooks below; every call is an error boundary of its own, so an
// exception ends that hook only and is logged.
//
//   created        once, just before the first becameActive
//   becameActive   each time the object becomes active in the scene
//   started        once, before the first update in which it is active
//   update         every frame, with that frame's game time in seconds
//   fixedStep      every fixed step (50 a second)
//   becameInactive each time the object stops being active in the scene
//   destroyed      once, when the object is destroyed (only if created ran)
//
// idleFor: how long (game seconds) update and fixedStep have nothing to do
// unless something else happens first: input, a message, a routine, a
// tween, another component's change. 0, the default, is every frame;
// infinity, never by time alone. A host may rest its frame loop until the
// first of these (Engine::idleUntil), running the frames when it wakes.
//
// Pointer hooks, for objects with a TapArea:
//   onPress    a press began on this object's area
//   onRelease  that press ended, wherever the pointer then was (not heard
//              by an object hidden at that moment)
//   onTap      that press ended over the same area (a hotspot's action)
// App life: applicationPaused(true) when the window loses focus (the app goes
// to the background), applicationPaused(false) when it returns.
// languageChanged: the player switched the language while playing; every
// component created so far hears it, active or not, so that what chose by
// language when created or started can choose again.

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"

namespace engine {

class Object;
class ComponentClass;
class Engine;
class Routine;

// idleFor() of an update that only answers what other things change.
inline constexpr double kNotByTime = std::numeric_limits<double>::infinity();

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    virtual void created() {}
    virtual void becameActive() {}
    virtual void started() {}
    virtual void update(float /*dt*/) {}
    virtual void fixedStep() {}
    virtual double idleFor() const { return 0; }
    virtual void becameInactive() {}
    virtual void destroyed() {}
    virtual void onPress() {}
    virtual void onRelease() {}
    virtual void onTap() {}
    // The app went to the background (true) or came back (false).
    virtual void applicationPaused(bool /*paused*/) {}
    virtual void languageChanged() {}

    Object& object() const { return *object_; }
    // The owner's parent object, or nullptr at the root.
    Object* parentObject() const;
    const ComponentClass& componentClass() const { return *class_; }
    Engine& engine() const;

    // Timed routines belong to this component and end when its object
    // becomes inactive or is destroyed.
    void startRoutine(Routine routine, std::string_view name = "");
    void startRoutine(std::string_view name);  // a routine declared in describe()
    void stopRoutines();

    // "Class.hook of /path", how the log names a call into this component.
    std::string label(std::string_view hook) const;

    bool isActive() const { return active_; }
    bool hasStarted() const { return started_; }
    // Taken off its object by Object::remove: it receives nothing more.
    bool isRemoved() const { return removed_; }

    template <class T>
    Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class Object;
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    Object* object_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool created_ = false;
    bool active_ = false;   // has had becameActive without a becameInactive since
    bool started_ = false;
    bool removed_ = false;
};

}  // namespace engine
