#pragma once
// Where the counts of clears live: one count per app, starting at 0. Every
// back end adds with one atomic UPDATE ... RETURNING inside a transaction,
// never a read and then a write, so that several service processes on one
// database still hand out each number once. A store is used from one thread
// at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hks {

// The store could not do what was asked; nothing of it was committed.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game reads the number as a 32-bit integer: no count goes beyond this.
inline constexpr int64_t kMaxCount = 2147483647;

class CounterStore {
public:
    struct Increment {
        std::string app;
        int64_t by = 1;
    };

    virtual ~CounterStore() = default;

    // Opens a SQLite file or a postgresql:// URL, creating the table if it
    // is missing; throws StoreError.
    static std::unique_ptr<CounterStore> open(const std::string& db);

    // Gives each app a count of 0 unless it has one.
    virtual void addApps(const std::vector<std::string>& apps) = 0;
    // Adds every increment in one durable commit and returns the new counts
    // in order; nothing for an app without a count or one that would pass
    // kMaxCount (that app gains nothing). Throws StoreError: then nothing at all
    // was added.
    virtual std::vector<std::optional<int64_t>> add(const std::vector<Increment>& increments) = 0;
    // The app's count, if it has one.
    virtual std::optional<int64_t> current(const std::string& app) = 0;
    // Whether the store answers; throws StoreError when not.
    virtual void ping() = 0;

    // A connection of its own for current() and ping() only, for one
    // thread, that never waits: where the file is busy it throws
    // StoreError at once. Null where the back end has none (every read
    // then goes through the writer).
    virtual std::unique_ptr<CounterStore> openReader() const { return nullptr; }
};

}  // namespace hks
