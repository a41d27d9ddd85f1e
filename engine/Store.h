#pragma once
// The persistent key-value store on SQLite: integers and texts by key, with
// a default for absent keys.
//
// The values live in memory, and memory is what every read sees; the file
// follows at each commit. Every write outside a Batch is one commit, and
// everything written while a Batch lives is one commit: one transaction,
// durable when the call returns (WAL with synchronous=FULL), so a crash
// keeps the previous whole. A commit that fails (the file is locked,
// read-only or on a full disk) leaves the file as it was and the values in
// memory; every later commit writes all that is still unsaved, again in one
// transaction.
//
// Opening reads and checks the file (a full integrity check) before anything
// is written to it. The file records its layout (application_id and
// user_version): a store of an older layout is migrated, every value kept,
// in one transaction. Only a file that is not a store of this version (not
// SQLite, damaged, another program's database, or another version's store:
// a newer layout, or other tables under our id) is moved aside, under a name
// that replaces no file, and a new store begins; nothing is ever deleted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    // An empty path keeps the store in memory only (tests; the web build,
    // whose page keeps the rows that each commit hands over).
    explicit Store(const std::filesystem::path& file);
    // Tries once more to write what is unsaved, then closes the file.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string getText(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int32_t value);
    void setText(std::string_view key, std::string_view value);
    void eraseAll();

    // Every key that holds an integer, in key order; likewise the texts.
    std::vector<std::pair<std::string, int32_t>> intEntries() const;
    std::vector<std::pair<std::string, std::string>> textEntries() const;
    // Every value as the last commit left it, in key order: f(key, int or
    // null, text or null). Nothing is copied.
    template <class F>
    void forEach(F f) const {
        for (auto& [k, v] : values_) {
            if (auto* i = std::get_if<int32_t>(&v)) f(k, i, nullptr);
            else if (auto* t = std::get_if<std::string>(&v)) f(k, nullptr, t);
        }
    }

    // Groups writes into one commit, made when the outermost Batch ends. A
    // Batch left by an exception drops its writes, in memory too.
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Store& store_;
        int exceptions_;
    };

    // False while saving does not work: since a commit failed, or since
    // opening found the file cannot be written; true again after the next
    // commit that reaches the file.
    bool saving() const { return !failing_; }
    // How many times saving has begun to fail (a failure after a success, or
    // one found at opening): what a notice to the player counts.
    int savingFailures() const { return failures_; }
    // Why the last commit failed, in SQLite's words.
    const std::string& savingError() const { return error_; }

    // How many times what the store holds has changed (a write outside a
    // Batch, or a whole Batch, that changed a value) since it opened: a
    // reader that kept the count sees whether anything was saved since.
    uint64_t changes() const { return changes_; }

    // What one commit wrote: `erased` when every key before it went first,
    // then the new value of each key it changed, in key order.
    struct Commit {
        bool erased = false;
        std::vector<std::pair<std::string, std::variant<int32_t, std::string>>> values;
    };
    // Called after every commit that wrote something, once it is durable
    // here (at once for a store in memory), with what it wrote: how the web
    // build keeps the same rows in the browser's storage.
    void setAfterCommit(std::function<void(const Commit&)> hook) { afterCommit_ = std::move(hook); }

    const std::filesystem::path& file() const { return file_; }
    // Where a file that was no store of this version was moved, when that
    // happened at opening: FILE.unreadable-DATE-TIME, or, for another
    // version's store, FILE.other-version-DATE-TIME.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    struct Other {  // a value of a kind the game never writes: read as absent
        bool operator==(const Other&) const = default;
    };
    using Value = std::variant<int32_t, std::string, Other>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Writes not yet applied to memory (while a Batch lives) or not yet in
    // the file (after a failed commit).
    struct Changes {
        bool erased = false;  // every key before `values` is gone
        Values values;
        bool empty() const { return !erased && values.empty(); }
    };

    enum class OpenResult { Read, Unreadable, OtherVersion, Unavailable };
    OpenResult readFile(std::string& why);
    // Moves the file aside as FILE.KIND-DATE-TIME, replacing nothing.
    void moveAside(const std::string& why, const char* kind);
    void failedAtOpening(const std::string& message, const std::string& why, bool block);
    bool openForWriting(std::string& why);
    bool writeUnsaved(std::string& why);
    void close();
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void apply(Changes& changes);
    // Writes what is unsaved; `migrating` also when nothing is, for the layout.
    void commit(bool migrating = false);
    void failed(const std::string& why);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    Values values_;
    Changes batch_;
    int batchDepth_ = 0;
    Changes unsaved_;
    bool failing_ = false;
    int failures_ = 0;
    uint64_t changes_ = 0;
    std::string error_;
    std::function<void(const Commit&)> afterCommit_;

    bool blocked_ = false;  // the path holds what is not ours: never write there
    int layout_ = -1;       // the file's layout, as read or last written; -1: none yet

    sqlite3* db_ = nullptr;  // open for writing, or null
    bool ready_ = false;     // db_ set up for writing (WAL, synchronous=FULL)
    sqlite3_stmt* put_ = nullptr;
};

// The store's default folder: $XDG_DATA_HOME/hollowkey, else ~/.local/share/hollowkey.
std::filesystem::path defaultDataDir();

}  // namespace engine
