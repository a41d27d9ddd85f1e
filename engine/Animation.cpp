/*
 * Moves a clock forward each frame and fires the events whose times it passed, by message or by
 * setting the pose directly. becameActive rewinds the clock, and idleFor tells from the same clock
 * how long nothing will be due.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Messages.h"
#include "engine/Object.h"

namespace engine {

void Animation::describe(ClassInfo<Animation>& c) {
    c.field("events", &Animation::events);
    c.field("loop", &Animation::loop);
    c.field("length", &Animation::length);
    c.validates(&Animation::validate);
}

void Animation::validate(Animation& a, Diagnostics& d) {
    for (auto& e : a.events)
        if (e.call.empty() && !e.rotation && !e.position)
            d.error(a.object().where(), a.object().name() + ": an animation event neither calls an operation "
                                                             "nor sets a pose (call, rotation, position)");
}
HK_COMPONENT(Animation);

void Animation::becameActive() {
    t_ = 0;
    // Lets the first update include its start, without which an event at time 0 would not fire.
    first_ = true;
}

void Animation::update(float dt) {
    float from = t_;
    t_ += dt;
    float period = length;
    if (period <= 0)
        for (auto& e : events) period = std::max(period, e.time);
    auto fire = [&](float a, float b, bool inclusiveStart) {
        // Copy: a call may deactivate this object.
        auto list = events;
        for (auto& e : list) {
            // The start is normally left out and the end included, so an event exactly on a
            // frame's end fires once: at 0.5 it belongs to the step 0.4 to 0.5, not to 0.5 to 0.6.
            bool inside = (inclusiveStart ? e.time >= a : e.time > a) && e.time <= b;
            if (!inside || !object().activeInScene()) continue;
            if (e.rotation) object().setLocalRotation(*e.rotation);
            if (e.position) object().setLocalPosition(*e.position);
            if (e.call.empty()) continue;
            if (e.integer)
                send(object(), e.call, *e.integer);
            else if (e.text)
                send(object(), e.call, *e.text);
            else
                send(object(), e.call);
        }
    };
    fire(from, t_, first_);
    first_ = false;
    // With a period of 2, a step from 1.9 to 2.2 leaves the clock at 0.2 and fires 0 to 0.2, its
    // start included so that events at 0 repeat.
    if (loop && period > 0 && t_ > period) {
        t_ -= period;
        fire(0, t_, true);
    }
}

// Until the next event on the timeline (the next turn of a loop's).
double Animation::idleFor() const {
    if (first_) return 0;
    float period = length;
    if (period <= 0)
        for (auto& e : events) period = std::max(period, e.time);
    double next = kNotByTime;
    // An event already passed comes round again in a loop: with period 2, clock 1.5 and an event
    // at 0.25, that is 0.75 away. Without a loop, kNotByTime remains once the last event is past.
    for (auto& e : events) {
        if (e.time > t_)
            next = std::min(next, double(e.time - t_));
        else if (loop && period > 0)
            next = std::min(next, double(period - t_ + e.time));
    }
    return std::max(next, 0.0);
}

}  // namespace engine
