#pragma once
// One line a request, as JSON: when, the request id, who (the peer, and the
// client that a trusted proxy named), what, the status,
// how long it took, and for a clear the app and the number answered.
// Entries gather in memory and a thread of their own formats them and
// writes them out a few times a second (or once 256 have gathered), so a
// request neither waits for the log's disk nor spends its thread on it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hks {

struct AccessEntry {
    std::chrono::system_clock::time_point at;
    std::string id, remote, client, forwardedFor, method, path;
    int status = 0;
    size_t bytes = 0;
    int64_t micros = 0;
    std::string app;
    int update = -1;               // the form's update, when it was read
    std::optional<int64_t> number;  // the number answered
};

class AccessLog {
public:
    // "-": standard output; otherwise a file, appended to. Throws
    // std::runtime_error naming the file when it cannot be opened.
    explicit AccessLog(const std::string& where);
    ~AccessLog();  // writes what is left

    void write(AccessEntry entry);
    // Writes out what has gathered.
    void flush();
    // Opens the file again (after it was rotated away).
    void reopen();

    static std::string format(const AccessEntry& entry);

private:
    void run();
    void flushLocked();  // with fileMutex_ held
    void writeOut(const std::string& text);

    std::string where_;
    int fd_ = -1;
    std::mutex m_;          // the entries pending
    std::mutex fileMutex_;  // the file: lines go out in order, and not while it is reopened
    std::condition_variable wake_;
    std::vector<AccessEntry> pending_;
    std::vector<AccessEntry> spare_;  // with fileMutex_ held: the entries being written
    size_t dropped_ = 0;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace hks
