#include "server/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace hks {

namespace {

constexpr size_t kFlushAt = 64 * 1024;
// A log that cannot keep up loses lines rather than the service memory.
constexpr size_t kMostHeld = 8 * 1024 * 1024;
constexpr auto kFlushEvery = std::chrono::milliseconds(200);

int openLog(const std::string& where) {
    if (where == "-") return STDOUT_FILENO;
    int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd < 0) throw std::runtime_error(where + ": cannot be opened: " + std::strerror(errno));
    return fd;
}

}  // namespace

AccessLog::AccessLog(const std::string& where) : where_(where), fd_(openLog(where)) {
    flusher_ = std::thread([this] { run(); });
}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    if (fd_ != STDOUT_FILENO) ::close(fd_);
}

std::string AccessLog::format(const AccessEntry& e) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(e.at.time_since_epoch()).count();
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms % 1000));
    nlohmann::ordered_json line;
    line["time"] = when;
    line["id"] = e.id;
    line["remote"] = e.remote;
    if (!e.client.empty() && e.client != e.remote) line["client"] = e.client;
    if (!e.forwardedFor.empty()) line["forwarded_for"] = e.forwardedFor;
    line["method"] = e.method;
    line["path"] = e.path.size() > 256 ? e.path.substr(0, 256) : e.path;
    line["status"] = e.status;
    line["bytes"] = e.bytes;
    line["micros"] = e.micros;
    if (!e.app.empty()) line["app"] = e.app;
    if (e.update >= 0) line["update"] = e.update;
    if (e.number) line["number"] = *e.number;
    // ASCII only, each line one line: control bytes and every character
    // past ASCII are escaped, and bytes that are not UTF-8 (a request's
    // fields are whatever the client sent) become U+FFFD.
    return line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

void AccessLog::write(const AccessEntry& entry) {
    std::string line = format(entry);
    bool full;
    {
        std::lock_guard lock(m_);
        if (buffer_.size() + line.size() > kMostHeld) {
            ++dropped_;
            return;
        }
        buffer_ += line;
        full = buffer_.size() >= kFlushAt;
    }
    if (full) wake_.notify_one();
}

void AccessLog::flush() {
    std::lock_guard lock(fileMutex_);
    flushLocked();
}

void AccessLog::flushLocked() {
    std::string text;
    size_t dropped;
    {
        std::lock_guard lock(m_);
        text.swap(buffer_);
        dropped = dropped_;
        dropped_ = 0;
    }
    if (dropped) std::cerr << "hollowkey-server: access log: " << dropped << " lines dropped\n";
    if (!text.empty()) writeOut(text);
}

void AccessLog::reopen() {
    if (where_ == "-") return;
    std::lock_guard lock(fileMutex_);
    flushLocked();
    try {
        int fd = openLog(where_);
        ::close(fd_);
        fd_ = fd;
    } catch (const std::exception& e) {
        std::cerr << "hollowkey-server: access log: " << e.what() << " (still writing to the old file)\n";
    }
}

void AccessLog::run() {
    std::unique_lock lock(m_);
    while (!stopping_) {
        wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || buffer_.size() >= kFlushAt; });
        lock.unlock();
        flush();
        lock.lock();
    }
    lock.unlock();
    flush();
}

void AccessLog::writeOut(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::cerr << "hollowkey-server: access log: " << std::strerror(errno) << "\n";
            return;
        }
        p += n;
        left -= size_t(n);
    }
}

}  // namespace hks
