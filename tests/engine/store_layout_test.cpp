// Stores of every layout the game has written, and of layouts it does not
// know: an older one is migrated keeping every value, one of another
// version is kept aside and a new store begins, which is saved to.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Store.h"
#include "tests/support/Faults.h"
#include "tests/support/Harness.h"

namespace {

using hk::test::storeContents;

constexpr const char* kOurId = "PRAGMA application_id=1212897585;";  // "HKY1"
constexpr const char* kFirstLayout =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "INSERT INTO kv VALUES ('isSaved', 1), ('Diary_Num0', 3), ('CurrentFrame', 'Toolbox'), ('Items', ',,,,,'),"
    "('odd', 2.5);";

void makeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int pragma(const std::filesystem::path& file, const char* name) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, (std::string("PRAGMA ") + name).c_str(), [](void* out, int, char** v, char**) {
        *static_cast<int*>(out) = std::atoi(v[0]);
        return 0;
    }, &value, nullptr);
    sqlite3_close(db);
    return value;
}

// Every row as SQLite holds it, with its type: what a migration must keep.
std::string rawRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "SELECT key, typeof(value), value FROM kv ORDER BY key", [](void* o, int, char** v, char**) {
        *static_cast<std::string*>(o) += std::string(v[0]) + ":" + v[1] + "=" + v[2] + "\n";
        return 0;
    }, &out, nullptr);
    sqlite3_close(db);
    return out;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StoreLayout, OlderLayoutsAreMigratedAndOthersKeptAside) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        std::string sql;  // empty: a store this version wrote
        bool keptAside;
    } cases[] = {
        {"the current layout", "", false},
        {"the first layout (no user_version)", std::string(kOurId) + kFirstLayout, false},
        {"our id, other columns", std::string(kOurId) + "CREATE TABLE kv (k TEXT PRIMARY KEY, v);"
                                                         "INSERT INTO kv VALUES ('isSaved', 1);", true},
        {"our id, another table beside", std::string(kOurId) + kFirstLayout + "CREATE TABLE extra (x);", true},
        {"a newer user_version", std::string(kOurId) + "PRAGMA user_version=2;" + kFirstLayout, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = hk::test::tempDir("store-layout");
        auto file = dir / "save.db";
        if (c.sql.empty()) {
            engine::Store s(file);
            engine::Store::Batch b(s);
            s.setInt("isSaved", 1);
            s.setInt("Diary_Num0", 3);
            s.setText("CurrentFrame", "Toolbox");
        } else {
            makeDatabase(file, c.sql);
        }
        std::string before = readBytes(file), rowsBefore = rawRows(file);
        engine::LogCapture log;
        {
            engine::Store s(file);
            EXPECT_TRUE(s.saving());
            ASSERT_EQ(s.movedAside().has_value(), c.keptAside);
            if (c.keptAside) {
                EXPECT_NE(s.movedAside()->filename().string().find("save.db.other-version-"), std::string::npos);
                EXPECT_EQ(readBytes(*s.movedAside()), before);  // untouched
                EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "another version of the game"));
                EXPECT_EQ(s.getInt("isSaved", -1), -1);  // a new store
            } else {
                EXPECT_EQ(s.getInt("isSaved"), 1);
                EXPECT_EQ(s.getInt("Diary_Num0"), 3);
                EXPECT_EQ(s.getText("CurrentFrame"), "Toolbox");
                // Migrated at opening: every row as it was, the layout recorded.
                EXPECT_EQ(rawRows(file), rowsBefore);
                EXPECT_EQ(pragma(file, "user_version"), 1);
                EXPECT_EQ(log.contains("migrated to layout 1"), !c.sql.empty());
            }
            s.setInt("Diary_Num1", 2);  // never a play that saves nothing
            EXPECT_TRUE(s.saving());
        }
        EXPECT_EQ(pragma(file, "user_version"), 1);
        EXPECT_EQ(pragma(file, "application_id"), 1212897585);
        engine::Store again(file);
        EXPECT_FALSE(again.movedAside());
        EXPECT_EQ(again.getInt("Diary_Num1"), 2);
        EXPECT_EQ(again.getInt("isSaved", -1), c.keptAside ? -1 : 1);
        std::filesystem::remove_all(dir);
    }
}

// An older store that cannot be written at opening is read and played
// from; the first commit that can be made migrates it with the unsaved values.
TEST(StoreLayout, AnOlderStoreUnderALockIsMigratedByTheFirstCommitAfter) {
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("store-layout");
    auto file = dir / "save.db";
    makeDatabase(file, std::string(kOurId) + kFirstLayout);
    auto lock = std::make_unique<hk::test::StoreLock>(file);
    engine::Store s(file);
    EXPECT_EQ(s.getInt("Diary_Num0"), 3);
    EXPECT_FALSE(s.saving());
    s.setInt("Diary_Num0", 4);
    EXPECT_EQ(pragma(file, "user_version"), 0);
    lock.reset();
    s.setInt("Diary_Num1", 1);
    EXPECT_TRUE(s.saving());
    EXPECT_EQ(pragma(file, "user_version"), 1);
    EXPECT_EQ(storeContents(file), "CurrentFrame=Toolbox\nDiary_Num0=4\nDiary_Num1=1\nItems=,,,,,\nisSaved=1\nodd=2.5\n");
    std::filesystem::remove_all(dir);
}

// A store that another version's game rewrites while this one plays is not
// written into: every save fails, and says so, rather than mixing layouts.
TEST(StoreLayout, AStoreChangedByAnotherVersionDuringPlayIsNotWrittenInto) {
    engine::LogCapture log;
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("store-layout");
    auto file = dir / "save.db";
    engine::Store s(file);
    s.setInt("a", 1);
    makeDatabase(file, "PRAGMA user_version=2;");
    s.setInt("a", 2);
    EXPECT_FALSE(s.saving());
    EXPECT_EQ(s.savingFailures(), 1);
    EXPECT_TRUE(log.contains("changed by another version of the game"));
    EXPECT_EQ(storeContents(file), "a=1\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
