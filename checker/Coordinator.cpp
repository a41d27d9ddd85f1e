/*
 * Drives a whole room check from one thread: it starts the process pool, then alternates between
 * letting the search hand out work and polling for answers. When nothing is under way the search
 * is asked for another round, and the loop ends when it has none or has failed. Only then are the
 * processes stopped and the explored graph analysed into the result.
 */
#include "checker/Coordinator.h"

#include <algorithm>
#include <chrono>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "checker/Analysis.h"
#include "checker/ProcessPool.h"
#include "checker/Search.h"

namespace hk::check {

namespace {

// Prefers the affinity mask, so a process confined to 4 of 16 processors gets 4 jobs. The result
// is at least 1, even where sysconf gives -1.
int usableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

// The processor time of this thread: the coordinator's own, not its children's.
double threadSeconds() {
    rusage own{};
    getrusage(RUSAGE_THREAD, &own);
    return double(own.ru_utime.tv_sec + own.ru_stime.tv_sec) + double(own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1e6;
}

}  // namespace

bool Coordinator::run() {
    double startSeconds = threadSeconds();
    int jobs = o_.jobs > 0 ? o_.jobs : usableProcessors();
    r_.run.jobs = jobs;
    ProcessPool pool(o_);
    std::string error;
    if (!pool.start(error)) {
        r_.loadProblems.push_back(error);
        return false;
    }
    Search search(o_, r_, pool, jobs);
    auto told = std::chrono::steady_clock::now();
    for (;;) {
        if (o_.progress && std::chrono::steady_clock::now() - told > std::chrono::seconds(5)) {
            told = std::chrono::steady_clock::now();
            o_.progress(search.progressLine());
        }
        if (search.failed()) break;
        search.schedule();
        if (!search.busy()) {
            if (!search.nextRound()) break;
            ++r_.run.rounds;
            continue;
        }
        // The timeout brings the loop round about once a second even when no message comes, which
        // keeps the progress report going.
        pool.poll(search, 1000);
    }
    pool.stop();
    search.finish();
    // Taken before the analyses, so their time is not counted.
    r_.run.coordinatorBusy = threadSeconds() - startSeconds;
    if (search.failed()) return false;
    for (auto& u : search.unsteady) {
        auto& detail = r_.unsteady[u.finding].detail;
        // Several records may name the same finding; the first to come fills in its detail.
        if (!detail.empty()) continue;
        detail.push_back("the first time -> now:");
        for (auto& d : search.graph.difference(u.expected, u.found)) detail.push_back(d);
    }
    Analysis::run(search.graph, r_);
    return true;
}

}  // namespace hk::check
