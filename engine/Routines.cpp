/*
 * Drives coroutine frames by hand. An entry holds the outermost routine and a state naming the
 * frame to resume next; step() resumes frames until one waits or the outermost ends. start() steps
 * a new entry at once, resumeDue() steps those whose time has come, and cancelling marks entries.
 * Erasing is left to removeFinished(), which does nothing while a step is on the stack, so a
 * running routine may start or cancel others.
 */
#include "engine/Routines.h"

#include <algorithm>
#include <limits>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Guard.h"
#include "engine/Object.h"

namespace engine {

void Routines::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return;
    auto e = std::make_unique<Entry>();
    e->owner = owner.weak_from_this();
    e->ownerRaw = &owner;
    e->routine = std::move(routine);
    e->name = std::move(name);
    e->routine.handle().promise().state = &e->state;
    e->state.resume = e->routine.handle();
    // Stays valid while the routine starts others: entries_ holds pointers, so its growth moves no
    // Entry.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    step(ref);
    removeFinished();
}

void Routines::step(Entry& e) {
    if (e.cancelled || e.routine.done()) return;
    // Held for the whole step, so the component outlives it even if the routine drops its object.
    auto owner = e.owner.lock();
    if (!owner) {
        e.cancelled = true;
        return;
    }
    e.running = true;
    ++depth_;
    // The trampoline: run frames until one waits or the routine ends.
    do {
        // Cleared before each resume: entering or leaving a sub-routine sets it again, a wait does
        // not, which ends the loop.
        e.state.transfer = false;
        e.state.resume.resume();
    } while (e.state.transfer);
    --depth_;
    e.running = false;
    auto& promise = e.routine.handle().promise();
    if (e.routine.done() && promise.error) {
        guarded([&] { return owner->label(e.name.empty() ? "routine" : e.name); },
                [&] { std::rethrow_exception(promise.error); });
        promise.error = nullptr;
    }
}

void Routines::resumeDue(double now) {
    // Only routines that exist now run in this pass; ones started by them wait.
    std::vector<Entry*> due;
    for (auto& e : entries_)
        if (!e->cancelled && !e->routine.done() && e->state.wakeAt <= now + 1e-9) due.push_back(e.get());
    // An entry cancelled by an earlier one in this pass is still allocated, and step() skips it.
    for (Entry* e : due) step(*e);
    removeFinished();
}

double Routines::nextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : entries_)
        if (!e->cancelled && !e->routine.done()) next = std::min(next, e->state.wakeAt);
    return next;
}

std::vector<std::string> Routines::waiting() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (!e->cancelled && !e->routine.done())
            if (auto owner = e->owner.lock()) out.push_back(owner->label(e->name.empty() ? "routine" : e->name));
    return out;
}

void Routines::cancelOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerRaw == owner) e->cancelled = true;
    removeFinished();
}

void Routines::cancelAll() {
    for (auto& e : entries_) e->cancelled = true;
    removeFinished();
}

void Routines::removeFinished() {
    // A routine that is running right now is destroyed only after it yields.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        return !e->running && (e->cancelled || e->routine.done());
    });
}

}  // namespace engine
