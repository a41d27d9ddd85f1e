/*
 * Takes the blocked signals with sigwait on one thread, so the callbacks run as ordinary code
 * there; the destructor ends that thread with a flag and a wake-up signal.
 */
#include "server/SignalWatcher.h"

#include <iostream>

namespace hks {

SignalWatcher::SignalWatcher() {
    sigemptyset(&set_);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) sigaddset(&set_, s);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    // A client that goes away mid-answer is the library's to handle, not a
    // reason to end the process.
    signal(SIGPIPE, SIG_IGN);
}

SignalWatcher::~SignalWatcher() {
    if (!thread_.joinable()) return;
    done_ = true;
    // SIGUSR2 is in the set to wake sigwait; done_ must be set first, or the loop would go back to
    // waiting and join() would hang.
    pthread_kill(thread_.native_handle(), SIGUSR2);
    thread_.join();
}

void SignalWatcher::watch(std::function<void()> stop, std::function<void()> reopen) {
    thread_ = std::thread([this, stop = std::move(stop), reopen = std::move(reopen)] {
        bool stopping = false;
        while (!done_) {
            int s = 0;
            if (sigwait(&set_, &s) != 0) continue;
            if (s == SIGHUP) {
                reopen();
            } else if ((s == SIGTERM || s == SIGINT) && !stopping) {
                // Later SIGTERMs and SIGINTs are swallowed, while SIGHUP still reopens.
                stopping = true;
                std::cerr << "hollowkey-server: stopping after the requests in flight" << std::endl;
                stop();
            }
        }
    });
}

}  // namespace hks
