#include "server/SqliteCounterStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hks {

namespace {

// The file's marks: whose it is, and which layout it has. SQLite keeps
// both in the file's header.
constexpr int kApplicationId = 0x484b5331;  // "HKS1"
constexpr int kLayout = 1;

// The table, as SQLite keeps its text after "CREATE TABLE ".
const std::string kTable =
    "clear_counts ("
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

// A statement's single integer, or nothing when it fails.
std::optional<int64_t> single(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
    int rc = 0;
    auto value = stepAll(s, rc);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? value : std::nullopt;
}

// Before SQLite's first use in the process: no count of its memory in use,
// which every allocation would take a lock for that all reader threads share.
void configureSqlite() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

std::string SqliteCounterStore::inspect(sqlite3* db, bool& empty) {
    auto appId = single(db, "PRAGMA application_id");
    auto layout = single(db, "PRAGMA user_version");
    auto objects = single(db, "SELECT count(*) FROM sqlite_schema");
    if (!appId || !layout || !objects) {
        int code = sqlite3_errcode(db);
        if (code == SQLITE_NOTADB) return "not a SQLite database";
        if (code == SQLITE_CORRUPT) return "the database is damaged";
        return sqlite3_errmsg(db);
    }
    empty = *objects == 0 && *appId == 0 && *layout == 0;
    if (empty) return "";
    if (*appId == kApplicationId) {
        if (*layout > kLayout) return "made by a newer hollowkey-server (layout " + std::to_string(*layout) + ")";
        if (*layout < 1) return "marked as the service's but without its layout";
    } else if (*appId != 0 || *layout != 0) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08x", unsigned(*appId));
        return std::string("another program's database (application_id ") + id + ", user_version " +
               std::to_string(*layout) + ")";
    }
    // Ours, or one that an earlier service made before it marked its files:
    // exactly the one table, as the service makes it.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &s, nullptr);
    std::string problem;
    while (problem.empty() && sqlite3_step(s) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        bool ourTable = type == "table" && name == "clear_counts" && sql && sql == "CREATE TABLE " + kTable;
        bool ourIndex = type == "index" && name == "sqlite_autoindex_clear_counts_1";
        if (!ourTable && !ourIndex) problem = "it holds " + type + " " + name + ", which is not the service's";
    }
    sqlite3_finalize(s);
    if (problem.empty() && single(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'clear_counts'") != 1)
        problem = "the service's table is missing";
    if (!problem.empty()) return "not a clear-number database: " + problem;
    if (auto check = single(db, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'"); check != 0)
        return "the database is damaged";
    return "";
}

SqliteCounterStore::SqliteCounterStore(const std::string& path) : path_(path) {
    configureSqlite();
    std::error_code ec;
    // Before anything is written, the file is looked at read-only: one that
    // is not ours is refused as it is, byte for byte.
    if (std::filesystem::exists(path, ec)) {
        sqlite3* look = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &look, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        bool empty = false;
        std::string problem = rc == SQLITE_OK ? inspect(look, empty) : (look ? sqlite3_errmsg(look) : "out of memory");
        sqlite3_close(look);
        if (!problem.empty()) throw StoreError(path + ": " + problem + " (left as it is)");
    }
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
        // Looked at again under the write lock (another process may have
        // made the file meanwhile), then made ours if it is empty.
        exec("BEGIN IMMEDIATE");
        bool empty = false;
        std::string problem = inspect(db_, empty);
        if (!problem.empty()) {
            exec("ROLLBACK");
            throw StoreError(path + ": " + problem + " (left as it is)");
        }
        exec(("CREATE TABLE IF NOT EXISTS " + kTable).c_str());
        exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
        exec(("PRAGMA user_version = " + std::to_string(kLayout)).c_str());
        exec("COMMIT");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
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

SqliteCounterStore::SqliteCounterStore(const std::string& path, ReaderTag) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError(path + ": " + why);
    }
    try {
        current_ = prepare("SELECT count FROM clear_counts WHERE app = ?1");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

std::unique_ptr<CounterStore> SqliteCounterStore::openReader() const {
    return std::unique_ptr<CounterStore>(new SqliteCounterStore(path_, ReaderTag{}));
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
