#pragma once
// The persistent key-value store on SQLite: integers and texts by key, with
// a default for absent keys. Every write outside a Batch is its own durable
// commit; everything written while a Batch lives is one atomic, durable
// commit (WAL with synchronous=FULL), so a crash keeps the previous whole.
// A file that cannot be read as a store is moved aside under a new name,
// logged, and the store starts empty; nothing is ever deleted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    // An empty path keeps the store in memory (tests).
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int32_t getInt(std::string_view key, int32_t defaultValue = 0);
    std::string getText(std::string_view key, std::string_view defaultValue = "");
    bool hasKey(std::string_view key);
    void setInt(std::string_view key, int32_t value);
    void setText(std::string_view key, std::string_view value);
    void eraseAll();

    // Every key that holds an integer, in key order; likewise the texts.
    std::vector<std::pair<std::string, int32_t>> intEntries();
    std::vector<std::pair<std::string, std::string>> textEntries();

    // Groups writes into one commit; commits when it ends.
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store& store_;
        bool began_;
        int exceptions_;
    };

    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved, when that happened at opening.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    bool open(const std::filesystem::path& file, std::string& why);
    void close();
    bool exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void reportError(std::string_view what);
    void write(std::string_view key, const int32_t* i, std::string_view* text);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    int batchDepth_ = 0;
};

// The store's default folder: $XDG_DATA_HOME/hollowkey, else ~/.local/share/hollowkey.
std::filesystem::path defaultDataDir();

}  // namespace engine
