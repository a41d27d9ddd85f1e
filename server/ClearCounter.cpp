/*
 * Answers come by two routes. Increments go through queue_ to the writer thread, which swaps the
 * whole queue out and commits the additions before it reads. Reads may instead be made on the
 * calling thread, with a store reader kept in thread-local state; when that fails, they go to the
 * queue or the caller is told to ask there. m_ guards only queue_ and closing_, and no callback
 * runs while it is held.
 */
#include "server/ClearCounter.h"

#include <iostream>
#include <map>
#include <optional>

namespace hks {

namespace {

ClearCounter::Answer failed(std::string why) {
    return {ClearCounter::Answer::Status::Failed, 0, std::move(why)};
}

}  // namespace

ClearCounter::ClearCounter(std::unique_ptr<CounterStore> store) : store_(std::move(store)) {
    try {
        // The trial reader is dropped at once; only whether one could be had is kept. readers_ is
        // settled before the writer starts and does not change after, so other threads read it
        // without the lock.
        readers_ = store_->openReader() != nullptr;
    } catch (const StoreError&) {
        readers_ = false;
    }
    writer_ = std::thread([this] { write(); });
}

ClearCounter::~ClearCounter() { close(); }

void ClearCounter::close() {
    {
        std::lock_guard lock(m_);
        if (closing_) return;
        closing_ = true;
    }
    wake_.notify_one();
    // Joined with m_ released, since the writer needs it to take what is left. A callback on the
    // writer thread must not come here: a thread cannot join itself.
    writer_.join();
}

void ClearCounter::increment(const std::string& app, Done done) { submit(Job::Kind::Increment, app, std::move(done)); }
void ClearCounter::current(const std::string& app, Done done) { submit(Job::Kind::Current, app, std::move(done)); }
void ClearCounter::health(Done done) { submit(Job::Kind::Health, "", std::move(done)); }

// Reads waiting for currentSoon's read. The call that makes it owns them, so
// that a loop stopped before it leaves none behind on its thread.
struct ClearCounter::Soon {
    std::vector<std::pair<std::string, Done>> asked;
};

struct ClearCounter::Local {
    const ClearCounter* owner = nullptr;
    std::unique_ptr<CounterStore> reader;
    bool opened = false;
    std::weak_ptr<Soon> soon;
};

ClearCounter::Local& ClearCounter::local() {
    thread_local Local here;
    // The slot is one per thread, not per counter: another counter used on the same thread takes
    // it over, which destroys the former one's reader.
    if (here.owner != this) {
        here = Local{};
        here.owner = this;
    }
    return here;
}

CounterStore* ClearCounter::reader() {
    Local& here = local();
    if (!here.opened) {
        // Marked before the attempt, so a failed open is not tried again at every request on this
        // thread.
        here.opened = true;
        if (readers_) {
            try {
                here.reader = store_->openReader();
            } catch (const StoreError&) {
                // The writer answers, as without readers.
            }
        }
    }
    return here.reader.get();
}

void ClearCounter::currentSoon(const std::string& app, Done done, const Later& later) {
    if (!reader()) return current(app, std::move(done));
    // The weak pointer finds a batch only while its scheduled call still owns it. Of three calls
    // in one turn, the first creates the batch and schedules answerSoon, and the other two just
    // join.
    auto soon = local().soon.lock();
    bool first = !soon;
    if (first) {
        soon = std::make_shared<Soon>();
        local().soon = soon;
    }
    soon->asked.emplace_back(app, std::move(done));
    if (first) later([this, soon] { answerSoon(*soon); });
}

// One read for each app asked about; what cannot be read here goes to the writer.
void ClearCounter::answerSoon(Soon& soon) {
    local().soon.reset();  // answers may ask again, for a later read
    std::map<std::string, std::optional<Answer>> read;
    for (auto& [app, done] : soon.asked) {
        auto known = read.find(app);
        if (known == read.end()) {
            Answer got;
            // A failed read is remembered as nullopt, so others asking for the same app go
            // straight to the writer.
            known = read.emplace(app, currentNow(app, got) ? std::optional<Answer>(got) : std::nullopt).first;
        }
        if (known->second)
            done(*known->second);
        else
            current(app, std::move(done));
    }
    soon.asked.clear();
}

bool ClearCounter::currentNow(const std::string& app, Answer& answer) {
    CounterStore* r = reader();
    if (!r) return false;
    try {
        auto count = r->current(app);
        // A missing count is an answer too, Refused with true; false is kept for a read that could
        // not be made.
        answer = count ? Answer{Answer::Status::Ok, *count, ""} : Answer{Answer::Status::Refused, 0, "the app has no count"};
        return true;
    } catch (const StoreError&) {
        return false;  // busy, or failing: the writer's answer is the one to give
    }
}

bool ClearCounter::healthNow(Answer& answer) {
    CounterStore* r = reader();
    if (!r) return false;
    try {
        r->ping();
        answer = {Answer::Status::Ok, 0, ""};
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void ClearCounter::submit(Job::Kind kind, const std::string& app, Done done) {
    {
        std::lock_guard lock(m_);
        if (!closing_) {
            queue_.push_back(Job{kind, app, std::move(done)});
            // The writer takes the whole queue at once, so only the job that makes it non-empty
            // needs to wake it.
            if (queue_.size() == 1) wake_.notify_one();
            return;
        }
    }
    // Called outside the lock, so a callback that uses this counter again does not deadlock.
    done(failed("the service is stopping"));
}

void ClearCounter::write() {
    std::vector<Job> batch;
    for (;;) {
        {
            std::unique_lock lock(m_);
            wake_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (queue_.empty()) return;  // closing, and all answered
            batch.swap(queue_);
        }
        std::vector<Job*> increments, reads;
        // These point into batch, which must stay unaltered until both calls below have returned.
        for (auto& job : batch) (job.kind == Job::Kind::Increment ? increments : reads).push_back(&job);
        if (!increments.empty()) commitIncrements(increments);
        // Reads come after the commit, so they see every number answered.
        if (!reads.empty()) answerReads(reads);
        batch.clear();
    }
}

// One read for each app asked about, however many asked.
void ClearCounter::answerReads(std::vector<Job*>& jobs) {
    std::map<std::string, Answer> counts;
    std::optional<Answer> healthy;
    for (Job* job : jobs) {
        try {
            if (job->kind == Job::Kind::Health) {
                if (!healthy) {
                    store_->ping();
                    healthy = Answer{Answer::Status::Ok, 0, ""};
                }
                job->done(*healthy);
                continue;
            }
            auto known = counts.find(job->app);
            if (known == counts.end()) {
                auto count = store_->current(job->app);
                known = counts.emplace(job->app, count ? Answer{Answer::Status::Ok, *count, ""}
                                                       : Answer{Answer::Status::Refused, 0, "the app has no count"})
                            .first;
            }
            job->done(known->second);
        } catch (const StoreError& e) {
            // A failure is not kept in counts or healthy, so the next job tries the store again.
            job->done(failed(e.what()));
        }
    }
}

// One addition per app, by as many as asked, in one commit; the app's new
// numbers then go out in the order the requests came.
void ClearCounter::commitIncrements(std::vector<Job*>& jobs) {
    std::map<std::string, std::vector<Job*>> byApp;
    for (Job* job : jobs) byApp[job->app].push_back(job);
    std::vector<CounterStore::Increment> adds;
    for (auto& [app, waiting] : byApp) adds.push_back({app, int64_t(waiting.size())});
    std::vector<std::optional<int64_t>> counts;
    try {
        counts = store_->add(adds);
    } catch (const StoreError& e) {
        std::cerr << "hollowkey-server: " << e.what() << std::endl;
        for (Job* job : jobs) job->done(failed(e.what()));
        return;
    }
    size_t i = 0;
    for (auto& [app, waiting] : byApp) {
        // adds was built in byApp's order, and counts is matched to the apps by that same order.
        const auto& count = counts[i++];
        // With 3 waiting and a new count of 12, first is 12 - 3 + 1 = 10, and they get 10, 11 and
        // 12.
        int64_t first = count ? *count - int64_t(waiting.size()) + 1 : 0;
        for (size_t k = 0; k < waiting.size(); ++k) {
            if (count)
                waiting[k]->done({Answer::Status::Ok, first + int64_t(k), ""});
            else
                waiting[k]->done({Answer::Status::Refused, 0, "the app has no count, or its count is at its limit"});
        }
    }
}

}  // namespace hks
