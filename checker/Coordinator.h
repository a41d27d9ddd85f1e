#pragma once
// The coordinator of a room check (RoomChecker): runs no game itself. It
// starts the game processes (ProcessPool), hands what they say to the
// search (Search), keeps it at work, and when it comes to rest lets it
// decide the next restarts, until nothing is left; then the analyses
// (Analysis) make the result.

#include "checker/CheckOptions.h"
#include "checker/CheckResult.h"

namespace hk::check {

class Coordinator {
public:
    Coordinator(const CheckOptions& o, CheckResult& r) : o_(o), r_(r) {}
    // Explores the room to its end and analyses it; false when it could
    // not (the room did not build, the new game failed), with the reasons
    // in the result.
    bool run();

private:
    const CheckOptions& o_;
    CheckResult& r_;
};

}  // namespace hk::check
