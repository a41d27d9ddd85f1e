#pragma once
// Runs the timed routines of all components: starts them, resumes them when
// their wait is over, and ends them with their owner.

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

class Routines {
public:
    // Runs the routine at once up to its first wait.
    void start(Component& owner, Routine routine, std::string name);
    // Resumes every routine whose wake time has come.
    void resumeDue(double now);
    // Ends every routine of this component (a running one stops at its next wait).
    void cancelOwnedBy(const Component* owner);
    void cancelAll();
    size_t count() const { return entries_.size(); }
    // The earliest game time at which a routine resumes (infinity: none waits).
    double nextWake() const;
    // What waits now, for people: "Class.routine of /path" for each routine.
    std::vector<std::string> waiting() const;

private:
    struct Entry {
        std::weak_ptr<Component> owner;
        const Component* ownerRaw = nullptr;
        Routine routine;
        RoutineState state;
        std::string name;
        bool running = false;
        bool cancelled = false;
    };
    void step(Entry& e);
    void removeFinished();
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;  // nested resumes (a routine starting another)
};

}  // namespace engine
