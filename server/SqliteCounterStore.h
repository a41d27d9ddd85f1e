#pragma once
// The counts in a SQLite file: the embedded default. WAL with full sync, so
// a commit is on disk when it returns; other processes on the same machine
// may share the file (each commit takes the file's write lock).

#include <sqlite3.h>

#include <string>

#include "server/CounterStore.h"

namespace hks {

class SqliteCounterStore : public CounterStore {
public:
    // Creates the file and its folder if missing. A file that is not empty
    // and not the service's (another program's database, another layout,
    // a damaged one, no database at all) is refused and left as it is: it
    // is read-only until it has been found to be ours.
    explicit SqliteCounterStore(const std::string& path);
    ~SqliteCounterStore() override;

    // Reads only, through a read-only connection that does not wait (WAL
    // lets it read beside the writer).
    std::unique_ptr<CounterStore> openReader() const override;

    void addApps(const std::vector<std::string>& apps) override;
    std::vector<std::optional<int64_t>> add(const std::vector<Increment>& increments) override;
    std::optional<int64_t> current(const std::string& app) override;
    void ping() override;

private:
    struct ReaderTag {};
    SqliteCounterStore(const std::string& path, ReaderTag);
    // Why the open database is not one to count in (empty: it is); `empty`
    // tells whether it holds nothing yet.
    static std::string inspect(sqlite3* db, bool& empty);
    [[noreturn]] void fail(const std::string& what);
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* current_ = nullptr;
    sqlite3_stmt* addApp_ = nullptr;
};

}  // namespace hks
