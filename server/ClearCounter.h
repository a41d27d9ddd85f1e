#pragma once
// Hands out clear numbers. Requests from every connection queue here; one
// writer thread takes all that are queued, adds them to the store in one
// commit, and answers each only once that commit has returned. So every
// number answered is durable, each is answered once, and clears that arrive
// together share one flush to disk. Nobody waits on it: each answer is a
// call on the writer thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/CounterStore.h"

namespace hks {

class ClearCounter {
public:
    struct Answer {
        enum class Status { Ok, Refused, Failed } status = Status::Failed;
        int64_t number = 0;
        std::string error;  // why, unless Ok
    };

    // Called once with the answer, on the writer thread (or at once, when
    // the counter is closed). It must not block.
    using Done = std::function<void(const Answer&)>;
    // Runs a call on the calling thread once the work at hand is done (its
    // event loop's next turn).
    using Later = std::function<void(std::function<void()>)>;

    explicit ClearCounter(std::unique_ptr<CounterStore> store);
    ~ClearCounter();  // as close()

    // One more clear of the app: its new count, durable.
    void increment(const std::string& app, Done done);
    // The app's count.
    void current(const std::string& app, Done done);
    // Ok while the store answers.
    void health(Done done);

    // The app's count, or whether the store answers, read at once on the
    // calling thread where the store allows it (a reader of this thread's
    // own, which never waits); false where it does not, or the file is
    // busy: then ask current() or health().
    bool currentNow(const std::string& app, Answer& answer);
    bool healthNow(Answer& answer);
    // The app's count, read a moment later on this thread's reader: reads
    // asked for on this thread until then share that one read, which each
    // of them precedes, so it is never older than the request. Where that
    // read cannot be made, the writer answers, as current(). `done` is
    // called on this thread, or on the writer's.
    void currentSoon(const std::string& app, Done done, const Later& later);

    // Answers what is queued, then stops the writer; later calls fail.
    void close();

private:
    struct Job {
        enum class Kind { Increment, Current, Health } kind;
        std::string app;
        Done done;
    };

    // What a thread that serves connections keeps of this counter.
    struct Local;
    struct Soon;

    void submit(Job::Kind kind, const std::string& app, Done done);
    Local& local();
    // This thread's reader of the store, made at its first use; null where there is none.
    CounterStore* reader();
    void answerSoon(Soon& soon);
    void write();
    void commitIncrements(std::vector<Job*>& jobs);
    void answerReads(std::vector<Job*>& jobs);

    std::unique_ptr<CounterStore> store_;
    bool readers_ = true;  // whether the store has readers
    std::mutex m_;
    std::condition_variable wake_;
    std::vector<Job> queue_;
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace hks
