#include "server/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace hks {

namespace {

// Entries, each a line of about 250 bytes.
constexpr size_t kFlushAt = 256;
// A log that cannot keep up loses lines rather than the service memory.
constexpr size_t kMostHeld = 32 * 1024;
constexpr auto kFlushEvery = std::chrono::milliseconds(200);

int openLog(const std::string& where) {
    if (where == "-") return STDOUT_FILENO;
    int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd < 0) throw std::runtime_error(where + ": cannot be opened: " + std::strerror(errno));
    return fd;
}

// A JSON string, escaped by the JSON library: ASCII only, so each line
// stays one line; control bytes and every character past ASCII escaped,
// and bytes that are not UTF-8 (a request's fields are whatever the client
// sent) become U+FFFD.
void field(std::string& out, const char* name, const std::string& value) {
    out += ",\"";
    out += name;
    out += "\":";
    // Most values are printable ASCII without quotes or backslashes: those are their own JSON.
    bool plain = std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += value;
        out += '"';
    } else {
        out += nlohmann::json(value).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

void field(std::string& out, const char* name, int64_t value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

AccessLog::AccessLog(const std::string& where) : where_(where), fd_(openLog(where)) {
    flusher_ = std::thread([this] { run(); });
}

AccessLog::~AccessLog() {
    {
        // Set under m_, so the flusher cannot miss it between testing its condition and going to
        // sleep. The join must come before the close, since the last flush still uses fd_.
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
    std::string out = "{\"time\":\"";
    out += when;
    out += '"';
    field(out, "id", e.id);
    field(out, "remote", e.remote);
    if (!e.client.empty() && e.client != e.remote) field(out, "client", e.client);
    if (!e.forwardedFor.empty()) field(out, "forwarded_for", e.forwardedFor);
    field(out, "method", e.method);
    field(out, "path", e.path.size() > 256 ? e.path.substr(0, 256) : e.path);
    field(out, "status", e.status);
    field(out, "bytes", int64_t(e.bytes));
    field(out, "micros", e.micros);
    if (!e.app.empty()) field(out, "app", e.app);
    if (e.update >= 0) field(out, "update", e.update);
    if (e.number) field(out, "number", *e.number);
    out += "}\n";
    return out;
}

void AccessLog::write(AccessEntry entry) {
    bool full;
    {
        std::lock_guard lock(m_);
        if (pending_.size() >= kMostHeld) {
            ++dropped_;
            return;
        }
        pending_.push_back(std::move(entry));
        full = pending_.size() == kFlushAt;
    }
    if (full) wake_.notify_one();
}

void AccessLog::flush() {
    std::lock_guard lock(fileMutex_);
    flushLocked();
}

void AccessLog::flushLocked() {
    // The entries go out of a vector that keeps its room, so that requests
    // adding to the next seldom wait, under the lock, for it to grow.
    std::vector<AccessEntry>& entries = spare_;
    size_t dropped;
    {
        std::lock_guard lock(m_);
        entries.swap(pending_);
        dropped = dropped_;
        dropped_ = 0;
    }
    if (dropped) std::cerr << "hollowkey-server: access log: " << dropped << " lines dropped\n";
    std::string text;
    for (const AccessEntry& e : entries) text += format(e);
    entries.clear();
    if (!text.empty()) writeOut(text);
}

void AccessLog::reopen() {
    if (where_ == "-") return;
    std::lock_guard lock(fileMutex_);
    // What has gathered belongs to the old file, so it goes out first. flush() would lock
    // fileMutex_ a second time, hence flushLocked().
    flushLocked();
    try {
        // The new file is opened before the old one is closed, so a failure leaves fd_ usable.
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
        wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || pending_.size() >= kFlushAt; });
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
        // A write may take only part of the text: if 60 of 100 bytes go out, p moves on by 60 and
        // the other 40 are tried next. An error other than EINTR gives up the rest of this text.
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
