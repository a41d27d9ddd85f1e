/*
 * Hands each job to a waiting worker under one mutex; enqueue() holds the caller back while no
 * worker is spare.
 */
#include "server/WorkerPool.h"

namespace hks {

WorkerPool::WorkerPool(size_t threads) {
    threads_.reserve(threads);
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
    std::unique_lock lock(m_);
    // A worker counts as idle until it wakes and takes its job, so queued jobs are set against
    // idle workers: with 2 idle and 2 queued, the caller waits.
    workerFree_.wait(lock, [this] { return idle_ > jobs_.size(); });
    jobs_.push_back(std::move(job));
    jobReady_.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(m_);
        // The destructor calls this again after an explicit shutdown; the threads must not be
        // joined twice.
        if (stopping_) return;
        stopping_ = true;
    }
    jobReady_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::work() {
    std::unique_lock lock(m_);
    for (;;) {
        ++idle_;
        workerFree_.notify_one();
        jobReady_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        --idle_;
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace hks
