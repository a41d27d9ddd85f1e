#include "engine/Store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kApplicationId = 0x484b5931;  // "HKY1": marks our own store files

std::string stamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
    return buf;
}
}  // namespace

std::filesystem::path defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "hollowkey";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "hollowkey";
    return std::filesystem::current_path() / "hollowkey-data";
}

Store::Store(const std::filesystem::path& file) : file_(file) {
    std::string why;
    if (file.empty()) {
        open(":memory:", why);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (open(file, why)) return;
    close();
    // Move the unreadable file (and its journal) aside and start fresh.
    std::filesystem::path aside = file;
    aside += ".unreadable-" + stamp();
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = file;
            side += suffix;
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::error_code e2;
            if (std::filesystem::exists(side, e2)) std::filesystem::rename(side, sideAside, e2);
        }
        movedAside_ = aside;
        Log::warning("Save store " + file.string() + " could not be read (" + why + "); moved aside to " +
                     aside.string() + "; starting fresh.");
        std::string why2;
        if (open(file, why2)) return;
        close();
        why = why2;
    } else {
        why += "; moving it aside failed: " + ec.message();
    }
    Log::error("Save store " + file.string() + " cannot be used (" + why + "); progress is kept in memory only.");
    open(":memory:", why);
}

Store::~Store() { close(); }

bool Store::open(const std::filesystem::path& file, std::string& why) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    auto fail = [&] {
        why = sqlite3_errmsg(db_);
        return false;
    };
    // Reading the schema fails on a file that is not a database.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail();
    int rc = sqlite3_step(st);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail();
    if (check != "ok") {
        why = "damaged: " + check;
        return false;
    }
    // A database of someone else's is not ours to write into.
    int appId = 0, tables = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        appId = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        tables = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (tables > 0 && appId != kApplicationId) {
        why = "not a save store of this game";
        return false;
    }
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    std::string init = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                       ";CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
    if (sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?", -1, &get_, nullptr) != SQLITE_OK) return fail();
    // Rewriting an unchanged value changes no page.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value WHERE value IS NOT excluded.value",
                           -1, &put_, nullptr) != SQLITE_OK)
        return fail();
    return true;
}

void Store::close() {
    if (get_) sqlite3_finalize(get_);
    if (put_) sqlite3_finalize(put_);
    get_ = put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Store::reportError(std::string_view what) {
    Log::error("Save store: " + std::string(what) + " failed: " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

bool Store::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reportError(sql);
    return false;
}

int32_t Store::getInt(std::string_view key, int32_t defaultValue) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    int32_t out = defaultValue;
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) out = sqlite3_column_int(get_, 0);
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("reading " + std::string(key));
    sqlite3_reset(get_);
    return out;
}

std::string Store::getText(std::string_view key, std::string_view defaultValue) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::string out(defaultValue);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_TEXT)
        out.assign(reinterpret_cast<const char*>(sqlite3_column_text(get_, 0)), sqlite3_column_bytes(get_, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("reading " + std::string(key));
    sqlite3_reset(get_);
    return out;
}

bool Store::hasKey(std::string_view key) {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

void Store::write(std::string_view key, const int32_t* i, std::string_view* text) {
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (i)
        sqlite3_bind_int(put_, 2, *i);
    else
        sqlite3_bind_text(put_, 2, text->data(), int(text->size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put_) != SQLITE_DONE) reportError("writing " + std::string(key));
    sqlite3_reset(put_);
}

void Store::setInt(std::string_view key, int32_t value) { write(key, &value, nullptr); }

void Store::setText(std::string_view key, std::string_view value) { write(key, nullptr, &value); }

void Store::eraseAll() { exec("DELETE FROM kv"); }

std::vector<std::pair<std::string, int32_t>> Store::intEntries() {
    std::vector<std::pair<std::string, int32_t>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv WHERE typeof(value) = 'integer' ORDER BY key", -1, &st,
                           nullptr) != SQLITE_OK) {
        reportError("listing keys");
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (v < INT32_MIN || v > INT32_MAX) continue;
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), int32_t(v));
    }
    sqlite3_finalize(st);
    return out;
}

std::vector<std::pair<std::string, std::string>> Store::textEntries() {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv WHERE typeof(value) = 'text' ORDER BY key", -1, &st,
                           nullptr) != SQLITE_OK) {
        reportError("listing keys");
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

Store::Batch::Batch(Store& store) : store_(store), began_(false), exceptions_(std::uncaught_exceptions()) {
    if (store_.batchDepth_++ == 0) began_ = store_.exec("BEGIN IMMEDIATE");
}

Store::Batch::~Batch() {
    if (--store_.batchDepth_ != 0 || !began_) return;
    // A handler that failed half-way leaves the previous save whole.
    if (std::uncaught_exceptions() > exceptions_ || !store_.exec("COMMIT")) store_.exec("ROLLBACK");
}

}  // namespace engine
