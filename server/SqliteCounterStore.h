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
    // Creates the file and its folder if missing; a file that is not a
    // sound database is refused and left as it is.
    explicit SqliteCounterStore(const std::string& path);
    ~SqliteCounterStore() override;

    void addApps(const std::vector<std::string>& apps) override;
    std::vector<std::optional<int64_t>> add(const std::vector<Increment>& increments) override;
    std::optional<int64_t> current(const std::string& app) override;
    void ping() override;

private:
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
