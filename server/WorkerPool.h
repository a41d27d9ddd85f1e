#pragma once
// The HTTP server's workers: a fixed number of threads, each serving one
// connection at a time. The accepting thread hands a connection over only
// when a worker is free, so no more than `threads` connections are open at
// once; further ones wait in the kernel's listen backlog, not in memory of
// ours, and every connection accepted is being served.

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hks {

class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t threads);
    ~WorkerPool() override;

    // Blocks until a worker is free to take the job.
    void enqueue(std::function<void()> job) override;
    // Lets the workers finish what they were handed, then joins them.
    void shutdown() override;

private:
    void work();

    std::mutex m_;
    std::condition_variable jobReady_, workerFree_;
    std::deque<std::function<void()>> jobs_;
    size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hks
