#pragma once
// Turns SIGTERM and SIGINT (stop) and SIGHUP (reopen the log) into calls on
// a thread of its own, where they may take locks. Construct it before any
// other thread starts: it blocks those signals for every thread created
// after it, so that only this one receives them.

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace hks {

class SignalWatcher {
public:
    SignalWatcher();
    ~SignalWatcher();  // stops watching

    // Starts watching; `stop` runs on the first SIGTERM or SIGINT.
    void watch(std::function<void()> stop, std::function<void()> reopen);

private:
    sigset_t set_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace hks
