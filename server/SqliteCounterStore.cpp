#include "server/SqliteCounterStore.h"

#include <filesystem>
#include <system_error>

namespace hks {

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS clear_counts ("
    " app TEXT PRIMARY KEY,"
    " count INTEGER NOT NULL CHECK (count BETWEEN 0 AND 2147483647)"
    ") STRICT";

// Steps a statement to its end; the first row's first column, if any.
std::optional<int64_t> stepAll(sqlite3_stmt* s, int& rc) {
    std::optional<int64_t> value;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (!value) value = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return value;
}

}  // namespace

SqliteCounterStore::SqliteCounterStore(const std::string& path) : path_(path) {
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) throw StoreError(path + ": cannot create its folder: " + ec.message());
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(path + ": " + why);
    }
    try {
        // Another process's commit holds the file for a moment only.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        sqlite3_stmt* check = prepare("PRAGMA quick_check");
        bool sound = sqlite3_step(check) == SQLITE_ROW &&
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!sound) throw StoreError(path + ": the database is damaged (left as it is)");
        exec(kSchema);
        add_ = prepare(
            "UPDATE clear_counts SET count = count + ?2 WHERE app = ?1 AND count <= 2147483647 - ?2 "
            "RETURNING count");
        current_ = prepare("SELECT count FROM clear_counts WHERE app = ?1");
        addApp_ = prepare("INSERT INTO clear_counts (app, count) VALUES (?1, 0) ON CONFLICT (app) DO NOTHING");
    } catch (...) {
        sqlite3_finalize(add_);
        sqlite3_finalize(current_);
        sqlite3_finalize(addApp_);
        sqlite3_close(db_);
        throw;
    }
}

SqliteCounterStore::~SqliteCounterStore() {
    sqlite3_finalize(add_);
    sqlite3_finalize(current_);
    sqlite3_finalize(addApp_);
    sqlite3_close(db_);
}

void SqliteCounterStore::fail(const std::string& what) {
    std::string why = sqlite3_errmsg(db_);
    int code = sqlite3_errcode(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A file that is not a database says so at its first statement.
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) why += " (left as it is)";
    throw StoreError(path_ + ": " + what + ": " + why);
}

void SqliteCounterStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

sqlite3_stmt* SqliteCounterStore::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) fail(sql);
    return s;
}

void SqliteCounterStore::addApps(const std::vector<std::string>& apps) {
    exec("BEGIN IMMEDIATE");
    for (auto& app : apps) {
        sqlite3_bind_text(addApp_, 1, app.c_str(), int(app.size()), SQLITE_TRANSIENT);
        int rc = 0;
        stepAll(addApp_, rc);
        if (rc != SQLITE_DONE) fail("adding the app " + app);
    }
    exec("COMMIT");
}

std::vector<std::optional<int64_t>> SqliteCounterStore::add(const std::vector<Increment>& increments) {
    std::vector<std::optional<int64_t>> counts;
    counts.reserve(increments.size());
    exec("BEGIN IMMEDIATE");
    for (auto& inc : increments) {
        sqlite3_bind_text(add_, 1, inc.app.c_str(), int(inc.app.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(add_, 2, inc.by);
        int rc = 0;
        counts.push_back(stepAll(add_, rc));
        if (rc != SQLITE_DONE) fail("adding to " + inc.app);
    }
    exec("COMMIT");
    return counts;
}

std::optional<int64_t> SqliteCounterStore::current(const std::string& app) {
    sqlite3_bind_text(current_, 1, app.c_str(), int(app.size()), SQLITE_TRANSIENT);
    int rc = 0;
    auto count = stepAll(current_, rc);
    if (rc != SQLITE_DONE) fail("reading " + app);
    return count;
}

void SqliteCounterStore::ping() { exec("SELECT count(*) FROM clear_counts"); }

}  // namespace hks
