/*
 * Runs one room check: a coordinator fills the result in place, then its duration is added.
 */
#include "checker/RoomChecker.h"

#include <chrono>

#include "checker/Coordinator.h"

namespace hk::check {

CheckResult RoomChecker::run() {
    CheckResult r;
    r.room = options_.room;
    auto start = std::chrono::steady_clock::now();
    // The temporary coordinator is destroyed within this statement, so the time includes its
    // teardown.
    Coordinator(options_, r).run();
    r.run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace hk::check
