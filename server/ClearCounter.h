#pragma once
// Hands out clear numbers. Requests from every connection queue here; one
// writer thread takes all that are queued, adds them to the store in one
// commit, and answers each only once that commit has returned. So every
// number answered is durable, each is answered once, and clears that arrive
// together share one flush to disk.

#include <condition_variable>
#include <cstdint>
#include <future>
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

    explicit ClearCounter(std::unique_ptr<CounterStore> store);
    ~ClearCounter();  // as close()

    // One more clear of the app: its new count, durable.
    Answer increment(const std::string& app);
    // The app's count.
    Answer current(const std::string& app);
    // Ok while the store answers.
    Answer health();

    // Answers what is queued, then stops the writer; later calls fail.
    void close();

private:
    struct Job {
        enum class Kind { Increment, Current, Health } kind;
        std::string app;
        std::promise<Answer> answer;
    };

    Answer submit(Job::Kind kind, const std::string& app);
    void write();
    void commitIncrements(const std::vector<std::shared_ptr<Job>>& jobs);

    std::unique_ptr<CounterStore> store_;
    std::mutex m_;
    std::condition_variable wake_;
    // Shared with the waiting request, so that the writer never answers a
    // job that its waiter has already let go of.
    std::vector<std::shared_ptr<Job>> queue_;
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace hks
