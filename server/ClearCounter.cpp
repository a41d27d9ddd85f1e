/*
 * Turns blocking calls from many threads into batches for one writer thread. submit() puts the
 * call and a promise into a Job, queues it under m_ and waits on the future; write() takes the
 * whole queue, commits the increments and then serves the reads. The store is called only from the
 * writer, so these calls never overlap. A StoreError becomes a Failed answer, and a count that the
 * store does not give becomes Refused.
 */
#include "server/ClearCounter.h"

#include <iostream>
#include <map>

namespace hks {

namespace {

ClearCounter::Answer failed(std::string why) {
    return {ClearCounter::Answer::Status::Failed, 0, std::move(why)};
}

}  // namespace

ClearCounter::ClearCounter(std::unique_ptr<CounterStore> store) : store_(std::move(store)) {
    writer_ = std::thread([this] { write(); });
}

ClearCounter::~ClearCounter() { close(); }

void ClearCounter::close() {
    {
        std::lock_guard lock(m_);
        // A second call returns here, so the destructor does not join the writer again after an
        // explicit close().
        if (closing_) return;
        closing_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

ClearCounter::Answer ClearCounter::increment(const std::string& app) { return submit(Job::Kind::Increment, app); }
ClearCounter::Answer ClearCounter::current(const std::string& app) { return submit(Job::Kind::Current, app); }
ClearCounter::Answer ClearCounter::health() { return submit(Job::Kind::Health, ""); }

ClearCounter::Answer ClearCounter::submit(Job::Kind kind, const std::string& app) {
    auto job = std::make_shared<Job>(Job{kind, app, {}});
    auto answer = job->answer.get_future();
    {
        std::lock_guard lock(m_);
        // Tested under the same lock as the push: otherwise a job could be queued after the writer
        // had found the queue empty and ended, and its caller would wait forever.
        if (closing_) return failed("the service is stopping");
        queue_.push_back(job);
    }
    wake_.notify_one();
    return answer.get();
}

void ClearCounter::write() {
    std::vector<std::shared_ptr<Job>> batch;
    for (;;) {
        {
            std::unique_lock lock(m_);
            wake_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (queue_.empty()) return;  // closing, and all answered
            batch.swap(queue_);
        }
        std::vector<std::shared_ptr<Job>> increments, reads;
        for (auto& job : batch) (job->kind == Job::Kind::Increment ? increments : reads).push_back(job);
        if (!increments.empty()) commitIncrements(increments);
        // Reads come after the commit, so they see every number answered.
        for (auto& job : reads) {
            try {
                if (job->kind == Job::Kind::Health) {
                    store_->ping();
                    job->answer.set_value({Answer::Status::Ok, 0, ""});
                } else if (auto count = store_->current(job->app)) {
                    job->answer.set_value({Answer::Status::Ok, *count, ""});
                } else {
                    job->answer.set_value({Answer::Status::Refused, 0, "the app has no count"});
                }
            } catch (const StoreError& e) {
                job->answer.set_value(failed(e.what()));
            }
        }
        // The next swap hands this vector to queue_, so it must be empty, or answered jobs would
        // be queued and answered again.
        batch.clear();
    }
}

// One addition per app, by as many as asked, in one commit; the app's new
// numbers then go out in the order the requests came.
void ClearCounter::commitIncrements(const std::vector<std::shared_ptr<Job>>& jobs) {
    std::map<std::string, std::vector<Job*>> byApp;
    // Plain pointers are enough here, as jobs keeps every Job alive until this method returns.
    for (auto& job : jobs) byApp[job->app].push_back(job.get());
    std::vector<CounterStore::Increment> adds;
    for (auto& [app, waiting] : byApp) adds.push_back({app, int64_t(waiting.size())});
    std::vector<std::optional<int64_t>> counts;
    try {
        counts = store_->add(adds);
    } catch (const StoreError& e) {
        std::cerr << "hollowkey-server: " << e.what() << std::endl;
        // The increments of a batch share one commit, so they all fail together.
        for (auto& job : jobs) job->answer.set_value(failed(e.what()));
        return;
    }
    size_t i = 0;
    for (auto& [app, waiting] : byApp) {
        // Relies on add() returning one count per entry in the order of adds; the map is walked in
        // the same key order both times.
        const auto& count = counts[i++];
        // With three waiting and a new count of 12, first is 12 - 3 + 1 = 10, and the three get
        // 10, 11 and 12.
        int64_t first = count ? *count - int64_t(waiting.size()) + 1 : 0;
        for (size_t k = 0; k < waiting.size(); ++k) {
            if (count)
                waiting[k]->answer.set_value({Answer::Status::Ok, first + int64_t(k), ""});
            else
                waiting[k]->answer.set_value(
                    {Answer::Status::Refused, 0, "the app has no count, or its count is at its limit"});
        }
    }
}

}  // namespace hks
