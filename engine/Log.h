#pragma once
// The debug log: information, warning and error lines. Every line goes to
// the log file (the game keeps it in the state folder) and, from a level up
// (all of them unless the program says otherwise), to stderr; the last lines
// stay in memory so that tests and play scripts can assert them. The file's lines carry
// the local time, and the file is rotated at a size cap: when it would grow
// past it, it becomes FILE.1 (replacing the one before) and a new file
// begins.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Where lines go besides memory: stderr gets the lines of `least` and up.
    static void setStderr(bool on, LogLevel least = LogLevel::Info);
    static constexpr size_t kFileCap = 1 << 20;
    static void setFile(const std::filesystem::path& file, size_t cap = kFileCap);  // empty path closes it

    // Every line written so far (bounded); `mark` / `since` let a reader see
    // only what came after a point.
    static const std::deque<LogLine>& lines();
    static size_t mark();
    static std::vector<LogLine> since(size_t mark);
    static void clear();

    // A listener sees every line as it is written (the window's recorder, tests).
    using Listener = std::function<void(const LogLine&)>;
    static int addListener(Listener l);
    static void removeListener(int id);

    static const char* levelName(LogLevel level);
};

// Collects the lines written while it lives; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    size_t count(std::string_view text) const;

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
