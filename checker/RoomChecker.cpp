/*
 * Times one exploration by a Coordinator and, if that succeeds, has its graph analysed into the
 * same result.
 */
#include "checker/RoomChecker.h"

#include <chrono>

#include "checker/Coordinator.h"

namespace hk::check {

CheckResult RoomChecker::run() {
    CheckResult r;
    r.room = options_.room;
    auto start = std::chrono::steady_clock::now();
    Coordinator x(options_, r);
    bool explored = x.run();
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (explored) {
        x.graph.analyse(r);
        for (auto& u : x.unsteady) {
            auto& detail = r.unsteady[u.finding].detail;
            // Several entries can point to one finding: the first that fills its detail is kept,
            // the later ones are skipped.
            if (!detail.empty()) continue;
            detail.push_back("the first time -> now:");
            for (auto& d : x.graph.difference(u.expected, u.found)) detail.push_back(d);
        }
    }
    return r;
}

}  // namespace hk::check
