/*
 * Sends each log line to stderr, an append-only file, a bounded memory queue and the registered
 * listeners, in that order. One process-wide state holds the sinks, and the file and stderr
 * settings apply from the next write on. Readers take a mark, a running line number, and later ask
 * for what followed it; a capture is a listener that keeps its own copies, so the queue's bound
 * does not affect it.
 */
#include "engine/Log.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

constexpr size_t kKeptLines = 4096;

struct LogState {
    bool toStderr = true;
    LogLevel stderrLeast = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path path;
    size_t cap = Log::kFileCap;
    size_t size = 0;  // bytes in the file now
    std::deque<LogLine> lines;
    size_t dropped = 0;  // lines that fell off the front of `lines`
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// "2026-11-01T21:04:05.123+0100": local time to the millisecond, with its offset.
std::string timeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03d%s", date, ms, zone);
    return out;
}

void openFile(LogState& s) {
    std::error_code ec;
    auto size = std::filesystem::file_size(s.path, ec);
    // Bytes left by an earlier run count towards the cap; a file that does not exist yet counts as
    // 0.
    s.size = ec ? 0 : size_t(size);
    s.file.open(s.path, std::ios::app);
}

// The file so far becomes FILE.1; a new one begins.
void rotate(LogState& s) {
    s.file.close();
    std::filesystem::path previous = s.path;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(s.path, previous, ec);
    // Reads the size again: if the rename failed, the old file is still there and is appended to.
    openFile(s);
}

}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    LogLine line{level, std::string(text)};
    if (s.toStderr && level >= s.stderrLeast) std::cerr << levelName(level) << ' ' << text << '\n';
    if (s.file.is_open()) {
        std::string out = timeStamp() + ' ' + levelName(level) + ' ' + std::string(text) + '\n';
        // With a cap of 100, a 20-byte line still fits at 80 bytes but rotates at 81. An empty
        // file takes even a line longer than the cap.
        if (s.size > 0 && s.size + out.size() > s.cap) rotate(s);
        s.file << out;
        s.file.flush();
        s.size += out.size();
    }
    s.lines.push_back(line);
    if (s.lines.size() > kKeptLines) {
        s.lines.pop_front();
        ++s.dropped;
    }
    // Copy so that a listener may remove itself.
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners) l(line);
}

void Log::setStderr(bool on, LogLevel least) {
    state().toStderr = on;
    state().stderrLeast = least;
}

void Log::setFile(const std::filesystem::path& file, size_t cap) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    s.path = file;
    s.cap = cap;
    if (file.empty()) return;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    openFile(s);
}

const std::deque<LogLine>& Log::lines() { return state().lines; }

size_t Log::mark() { return state().dropped + state().lines.size(); }

std::vector<LogLine> Log::since(size_t mark) {
    auto& s = state();
    std::vector<LogLine> out;
    // Turns the running number into a queue index: with 904 lines dropped, mark 1000 starts at
    // index 96. A mark older than the queue starts at the oldest kept line.
    size_t first = mark > s.dropped ? mark - s.dropped : 0;
    for (size_t i = first; i < s.lines.size(); ++i) out.push_back(s.lines[i]);
    return out;
}

void Log::clear() {
    // Cleared lines count as dropped, so earlier marks stay valid: 10 dropped and 5 held give mark
    // 15 before and after.
    state().dropped += state().lines.size();
    state().lines.clear();
}

int Log::addListener(Listener l) {
    // Ids only count up, so removing an old id cannot hit a later listener.
    int id = state().nextId++;
    state().listeners[id] = std::move(l);
    return id;
}

void Log::removeListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture() {
    id_ = Log::addListener([this](const LogLine& l) { lines_.push_back(l); });
}

// The listener holds a pointer to this object, so it must go first.
LogCapture::~LogCapture() { Log::removeListener(id_); }

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
size_t LogCapture::count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
