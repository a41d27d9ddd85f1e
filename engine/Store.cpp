#include "engine/Store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kApplicationId = 0x484b5931;  // "HKY1": marks our own store files
// The store's layout, recorded as the file's user_version. Layout 0 is the
// first one, which recorded none; every layout so far has the one table
// kv(key, value). Opening a store of an older layout migrates it.
constexpr int kLayout = 1;
// What takes a store of layout i to layout i + 1, run in the migrating
// transaction: 0 to 1 only starts recording the layout.
const char* const kMigrations[kLayout] = {""};
// How long a save waits for another process's lock before it counts as
// failed; while saving fails, a retry does not wait at all, so a lock held
// for long never freezes play.
constexpr int kBusyMs = 250;
constexpr int kReadBusyMs = 1000;  // opening waits longer: it happens once

std::string stamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&t));
    return buf;
}

std::filesystem::path withSuffix(std::filesystem::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// Renames without ever replacing `to`: false with EEXIST when it exists.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        ec.assign(errno, std::generic_category());
        return false;
    }
#endif
    // A file system without the flag: check, then rename.
    if (std::filesystem::exists(to, ec) || ec) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    std::filesystem::rename(from, to, ec);
    return !ec;
}

// A file that is no store of ours, as opposed to one we cannot get at now.
bool isUnreadableCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Runs one statement and hands each row to `row`; the SQLite result code.
template <class F>
int query(sqlite3* db, const char* sql, F row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, i))) : std::string();
}

// The tables of a store and their columns, as in kShape: what tells one
// version's store from another's when both carry our id.
constexpr const char* kShape = "kv(key PRIMARY KEY, value)";

std::string shapeOf(sqlite3* db, int& rc) {
    std::vector<std::string> tables;
    rc = query(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY name",
               [&](sqlite3_stmt* st) { tables.push_back(columnText(st, 0)); });
    std::string shape;
    for (const std::string& table : tables) {
        if (rc != SQLITE_OK) break;
        std::string columns;
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?) ORDER BY cid", -1, &st, nullptr);
        if (rc != SQLITE_OK) break;
        sqlite3_bind_text(st, 1, table.data(), int(table.size()), SQLITE_STATIC);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            columns += (columns.empty() ? "" : ", ") + columnText(st, 0) +
                       (sqlite3_column_int(st, 1) ? " PRIMARY KEY" : "");
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        shape += (shape.empty() ? "" : ", ") + table + "(" + columns + ")";
    }
    return shape;
}

// A store's layout (the file has tables): in `layout`; empty when this
// version knows it, else what it is instead. `rc`: SQLite's result.
std::string otherLayout(sqlite3* db, int& layout, int& rc) {
    layout = -1;
    rc = query(db, "PRAGMA user_version", [&](sqlite3_stmt* st) { layout = sqlite3_column_int(st, 0); });
    if (rc != SQLITE_OK) return "";
    if (layout < 0 || layout > kLayout)
        return "layout " + std::to_string(layout) + "; this version knows 0 to " + std::to_string(kLayout);
    std::string shape = shapeOf(db, rc);
    return rc == SQLITE_OK && shape != kShape ? shape : "";
}
}  // namespace

std::filesystem::path defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "hollowkey";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "hollowkey";
    std::error_code ec;
    return std::filesystem::current_path(ec) / "hollowkey-data";
}

Store::Store(const std::filesystem::path& file) : file_(file) {
    if (file.empty()) return;
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    std::string why;
    if (ec) {
        why = ec.message();
    } else if (!exists) {
        return;  // a new store, made by the first commit
    } else {
        switch (readFile(why)) {
            case OpenResult::Read:
                if (!db_) break;  // read, but it cannot be written
                // An older layout is migrated at once (or by the first
                // commit that can be made).
                if (layout_ >= 0 && layout_ < kLayout) commit(true);
                return;
            case OpenResult::Unreadable: moveAside(why, "unreadable"); return;
            case OpenResult::OtherVersion: moveAside(why, "other-version"); return;
            case OpenResult::Unavailable: break;
        }
    }
    failedAtOpening("cannot be written now (" + why +
                        "); the file stays as it is, progress is kept in memory, and every save tries again.",
                    why, false);
}

void Store::failedAtOpening(const std::string& message, const std::string& why, bool block) {
    Log::error("Save store " + file_.string() + " " + message);
    failing_ = true;
    failures_ = 1;
    error_ = why;
    blocked_ = block;
}

Store::~Store() {
    commit();
    close();
}

// Reads every value and checks the whole file; writes nothing.
Store::OpenResult Store::readFile(std::string& why) {
    auto readFrom = [&](sqlite3* db, int& rc) {
        int appId = 0, tables = 0, kv = 0;
        std::string check;
        rc = query(db, "PRAGMA application_id", [&](sqlite3_stmt* st) { appId = sqlite3_column_int(st, 0); });
        if (rc == SQLITE_OK)
            rc = query(db, "SELECT count(*), count(name = 'kv' AND type = 'table' OR NULL) FROM sqlite_schema",
                       [&](sqlite3_stmt* st) {
                           tables = sqlite3_column_int(st, 0);
                           kv = sqlite3_column_int(st, 1);
                       });
        if (rc == SQLITE_OK && tables > 0 && appId != kApplicationId) {
            why = "not a save store of this game";
            return OpenResult::Unreadable;
        }
        if (rc == SQLITE_OK)
            rc = query(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* st) { check = columnText(st, 0); });
        if (rc == SQLITE_OK && check != "ok") {
            why = "damaged: " + check;
            return OpenResult::Unreadable;
        }
        if (rc == SQLITE_OK && tables > 0) {
            // Ours: a layout this version knows, in that layout's shape.
            std::string other = otherLayout(db, layout_, rc);
            if (!other.empty()) {
                why = "written by another version of the game (" + other + ")";
                return OpenResult::OtherVersion;
            }
        }
        Values read;
        if (rc == SQLITE_OK && kv)
            rc = query(db, "SELECT key, value FROM kv", [&](sqlite3_stmt* st) {
                Value v = Other{};
                if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
                    sqlite3_int64 i = sqlite3_column_int64(st, 1);
                    if (i >= INT32_MIN && i <= INT32_MAX) v = int32_t(i);
                } else if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
                    v = columnText(st, 1);
                }
                read.insert_or_assign(columnText(st, 0), std::move(v));
            });
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            return isUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
        }
        values_ = std::move(read);
        return OpenResult::Read;
    };

    // A file we may not write (write-protected, on a read-only file system)
    // is read as it lies, unless its journal holds commits: reading it the
    // usual way leaves side files beside it, write-protected like it, which
    // would keep the store read-only once the player makes it writable.
    std::error_code ec;
    auto walSize = std::filesystem::file_size(withSuffix(file_, "-wal"), ec);
    bool journalHolds = !ec && walSize > 0;
    bool asItLies = ::access(file_.c_str(), W_OK) != 0 && !journalHolds;
    if (!asItLies) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        OpenResult result = OpenResult::Unavailable;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kReadBusyMs);
            result = readFrom(db, rc);
        } else {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            result = isUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
        }
        if (result == OpenResult::Read && sqlite3_db_readonly(db, "main") != 1) {
            db_ = db;  // kept for the first commit
            return result;
        }
        sqlite3_close(db);
        if (result == OpenResult::Read) why = sqlite3_errstr(SQLITE_READONLY);
        // Another process holds it: nothing read past its lock can be trusted.
        if (result != OpenResult::Unavailable || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            return result;
        // The usual way failed for want of room or rights for the side
        // files: read the file as it lies. What that read finds wrong moves
        // nothing, since the file may be in the middle of another's commit.
    } else {
        why = sqlite3_errstr(SQLITE_READONLY);
    }
    std::string uri = "file:";
    for (unsigned char c : file_.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += char(c);
        }
    }
    uri += "?immutable=1";
    std::string usualWhy = why;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    OpenResult result = rc == SQLITE_OK ? readFrom(db, rc) : OpenResult::Unavailable;
    sqlite3_close(db);
    if ((result == OpenResult::Unreadable || result == OpenResult::OtherVersion) && asItLies) return result;
    if (result != OpenResult::Read) values_.clear();
    why = usualWhy;
    return result == OpenResult::Read ? result : OpenResult::Unavailable;
}

void Store::moveAside(const std::string& why, const char* kind) {
    // A name that is free for the file and for both its side files.
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = withSuffix(file_, "." + std::string(kind) + "-" + stamp() + (n > 1 ? "-" + std::to_string(n) : ""));
        bool taken = false;
        for (const char* suffix : {"", "-wal", "-shm"}) taken = taken || std::filesystem::exists(withSuffix(aside, suffix), ec);
        if (!taken && renameNoReplace(file_, aside, ec)) break;
        if (ec && ec != std::errc::file_exists) {
            // Never write into a file that is not ours.
            failedAtOpening("could not be read (" + why + ") nor moved aside (" + ec.message() +
                                "); the file stays as it is and progress is kept in memory.",
                            why, true);
            return;
        }
        ec.clear();
    }
    movedAside_ = aside;
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = withSuffix(file_, suffix);
        if (!std::filesystem::exists(side, ec)) continue;
        if (!renameNoReplace(side, withSuffix(aside, suffix), ec)) {
            // A journal left here would be read into the new store.
            failedAtOpening("was moved aside, but " + side.string() + " could not be (" + ec.message() +
                                "); progress is kept in memory.",
                            ec.message(), true);
            return;
        }
    }
    Log::warning("Save store " + file_.string() + " could not be read (" + why + "); moved aside to " +
                 aside.string() + "; starting fresh.");
}

bool Store::openForWriting(std::string& why) {
    if (blocked_) {
        why = error_;
        return false;
    }
    if (!db_) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            close();
            return false;
        }
        if (sqlite3_db_readonly(db_, "main") == 1) {
            why = sqlite3_errstr(SQLITE_READONLY);
            close();
            return false;
        }
    }
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        close();
        return false;
    }
    ready_ = true;
    return true;
}

// All that is unsaved, in one transaction; on failure the file is as it was.
bool Store::writeUnsaved(std::string& why) {
    if ((!db_ || !ready_) && !openForWriting(why)) return false;
    sqlite3_busy_timeout(db_, failing_ ? 0 : kBusyMs);
    bool created = false;
    int migrated = -1;  // the layout migrated from
    auto fail = [&] {
        why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (created && put_) {
            sqlite3_finalize(put_);  // its table went with the rollback
            put_ = nullptr;
        }
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    // The file's layout, at every commit: another process may have changed
    // the file since it was read.
    int layout = -1;
    if (query(db_, "PRAGMA user_version", [&](sqlite3_stmt* st) { layout = sqlite3_column_int(st, 0); }) !=
        SQLITE_OK)
        return fail();
    if (layout != kLayout || !put_) {
        int tables = 0, appId = 0;
        if (query(db_, "SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* st) { tables = sqlite3_column_int(st, 0); }) !=
                SQLITE_OK ||
            query(db_, "PRAGMA application_id", [&](sqlite3_stmt* st) { appId = sqlite3_column_int(st, 0); }) !=
                SQLITE_OK)
            return fail();
        if (!tables) {
            std::string init = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kLayout) +
                               ";CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
            if (sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
            created = true;
        } else {
            int rc = SQLITE_OK;
            std::string other = otherLayout(db_, layout, rc);
            if (rc != SQLITE_OK) return fail();
            // Never write into what another version (or program) has made of the file.
            if (appId != kApplicationId || !other.empty()) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                why = "the file was changed by another version of the game or another program" +
                      (other.empty() ? std::string() : " (" + other + ")");
                return false;
            }
            if (layout < kLayout) {
                for (int step = layout; step < kLayout; ++step)
                    if (sqlite3_exec(db_, kMigrations[step], nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
                std::string record = "PRAGMA user_version=" + std::to_string(kLayout);
                if (sqlite3_exec(db_, record.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
                migrated = layout;
            }
        }
    }
    if (!put_) {
        // Rewriting an unchanged value changes no page.
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO kv(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET "
                               "value = excluded.value WHERE value IS NOT excluded.value",
                               -1, &put_, nullptr) != SQLITE_OK)
            return fail();
    }
    if (unsaved_.erased && sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    for (auto& [key, value] : unsaved_.values) {
        sqlite3_reset(put_);
        sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<int32_t>(&value))
            sqlite3_bind_int(put_, 2, *i);
        else if (auto* t = std::get_if<std::string>(&value))
            sqlite3_bind_text(put_, 2, t->data(), int(t->size()), SQLITE_STATIC);
        int rc = sqlite3_step(put_);
        sqlite3_reset(put_);
        if (rc != SQLITE_DONE) return fail();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (migrated >= 0)
        Log::info("Save store " + file_.string() + ": layout " + std::to_string(migrated) + " migrated to layout " +
                  std::to_string(kLayout) + ", every value kept.");
    layout_ = kLayout;
    return true;
}

void Store::close() {
    if (put_) sqlite3_finalize(put_);
    put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    ready_ = false;
}

void Store::commit(bool migrating) {
    bool nothing = unsaved_.empty();
    if (nothing && !migrating) return;
    if (!file_.empty()) {
        size_t count = unsaved_.values.size();
        std::string why;
        if (!writeUnsaved(why)) {
            failed(why);
            return;
        }
        if (nothing) return;  // the layout's migration alone
        if (failing_) {
            failing_ = false;
            Log::info("Save store " + file_.string() + ": saving again; " + std::to_string(count) +
                      " unsaved value(s) written in one commit.");
        }
    }
    if (nothing) return;
    Changes done = std::move(unsaved_);
    unsaved_ = {};
    if (!afterCommit_) return;
    Commit written;
    written.erased = done.erased;
    for (auto& [key, value] : done.values) {
        if (auto* i = std::get_if<int32_t>(&value))
            written.values.emplace_back(key, *i);
        else if (auto* t = std::get_if<std::string>(&value))
            written.values.emplace_back(key, std::move(*t));
    }
    afterCommit_(written);
}

void Store::failed(const std::string& why) {
    error_ = why;
    close();  // the next try opens the file afresh (it may have become writable)
    if (failing_) return;  // said once, not at every save
    failing_ = true;
    ++failures_;
    Log::warning("Save store " + file_.string() + ": saving failed (" + why +
                 "); progress is kept in memory, and every save tries again.");
}

const Store::Value* Store::find(std::string_view key) const {
    if (batchDepth_ > 0) {
        if (auto it = batch_.values.find(key); it != batch_.values.end()) return &it->second;
        if (batch_.erased) return nullptr;
    }
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t Store::getInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

std::string Store::getText(std::string_view key, std::string_view defaultValue) const {
    const Value* v = find(key);
    const std::string* t = v ? std::get_if<std::string>(v) : nullptr;
    return t ? *t : std::string(defaultValue);
}

bool Store::hasKey(std::string_view key) const { return find(key) != nullptr; }

namespace {

// The entries of one kind, as a read would see them (a Batch's writes too).
template <class T, class Values, class Changes>
std::vector<std::pair<std::string, T>> entriesOf(const Values& values, const Changes& batch, bool inBatch) {
    if (!inBatch) {  // in key order already
        std::vector<std::pair<std::string, T>> out;
        for (auto& [k, v] : values)
            if (auto* x = std::get_if<T>(&v)) out.emplace_back(k, *x);
        return out;
    }
    std::map<std::string, T, std::less<>> out;
    if (!batch.erased)
        for (auto& [k, v] : values)
            if (auto* x = std::get_if<T>(&v)) out.emplace(k, *x);
    for (auto& [k, v] : batch.values) {
        if (auto* x = std::get_if<T>(&v))
            out.insert_or_assign(k, *x);
        else
            out.erase(k);
    }
    return {out.begin(), out.end()};
}

}  // namespace

std::vector<std::pair<std::string, int32_t>> Store::intEntries() const {
    return entriesOf<int32_t>(values_, batch_, batchDepth_ > 0);
}

std::vector<std::pair<std::string, std::string>> Store::textEntries() const {
    return entriesOf<std::string>(values_, batch_, batchDepth_ > 0);
}

void Store::apply(Changes& changes) {
    bool changed = changes.erased && !values_.empty();
    if (changes.erased) {
        values_.clear();
        unsaved_.values.clear();
        unsaved_.erased = true;
    }
    for (auto& [key, value] : changes.values) {
        auto it = values_.find(key);
        if (it != values_.end() && it->second == value) continue;  // the file has it, or will
        if (it != values_.end())
            it->second = value;
        else
            values_.emplace(key, value);
        unsaved_.values.insert_or_assign(key, std::move(value));
        changed = true;
    }
    if (changed) ++changes_;
}

void Store::set(std::string_view key, Value value) {
    if (batchDepth_ > 0) {
        batch_.values.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    Changes one;
    one.values.emplace(std::string(key), std::move(value));
    apply(one);
    commit();
}

void Store::setInt(std::string_view key, int32_t value) { set(key, value); }

void Store::setText(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Store::eraseAll() {
    if (batchDepth_ > 0) {
        batch_ = {};
        batch_.erased = true;
        return;
    }
    Changes all;
    all.erased = true;
    apply(all);
    commit();
}

Store::Batch::Batch(Store& store) : store_(store), exceptions_(std::uncaught_exceptions()) { ++store_.batchDepth_; }

Store::Batch::~Batch() {
    if (--store_.batchDepth_ != 0) return;
    Changes changes = std::move(store_.batch_);
    store_.batch_ = {};
    // A handler that failed half-way leaves the previous save whole.
    if (std::uncaught_exceptions() > exceptions_) return;
    store_.apply(changes);
    store_.commit();
}

}  // namespace engine
