// The save store under faults that are not damage: another process's lock,
// a write-protected file, a full disk and a read-only file system keep the
// file as it is and the progress in memory, and the first commit that can
// be made writes it all. Only a damaged file is moved aside, never over
// another.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Store.h"
#include "tests/support/Faults.h"
#include "tests/support/Harness.h"

namespace {

using hk::test::storeContents;

void writeValues(const std::filesystem::path& file, std::initializer_list<std::pair<const char*, int>> values) {
    engine::Store s(file);
    engine::Store::Batch b(s);
    for (auto& [k, v] : values) s.setInt(k, v);
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

struct Quiet {
    Quiet() { engine::Log::setStderr(false); }
    engine::LogCapture log;
};

TEST(StoreFaults, ALockAtOpeningAndDuringPlayKeepsTheFileAndTheProgress) {
    Quiet q;
    auto dir = hk::test::tempDir("store");
    auto file = dir / "save.db";
    writeValues(file, {{"a", 1}, {"b", 1}});

    hk::test::StoreLock lock(file);
    engine::Store s(file);
    EXPECT_EQ(s.getInt("a"), 1);  // read under the other process's lock
    EXPECT_FALSE(s.movedAside());
    for (int save = 2; save <= 6; ++save) {
        engine::Store::Batch b(s);
        s.setInt("a", save);
        s.setInt("b", save);
    }
    EXPECT_EQ(s.getInt("a"), 6);  // memory is what play sees
    EXPECT_FALSE(s.saving());
    EXPECT_EQ(s.savingFailures(), 1);
    EXPECT_EQ(q.log.count("saving failed"), 1u);  // once, not at every save
    EXPECT_FALSE(q.log.contains("ROLLBACK"));
    EXPECT_EQ(storeContents(file), "a=1\nb=1\n");  // the file is as it was

    lock.release();
    s.setText("c", "N");
    EXPECT_TRUE(s.saving());
    EXPECT_EQ(storeContents(file), "a=6\nb=6\nc=N\n");  // everything, in one commit
    EXPECT_TRUE(q.log.contains("saving again"));
    std::filesystem::remove_all(dir);
}

TEST(StoreFaults, AWriteProtectedFileIsReadAndSavedToOnceWritable) {
    Quiet q;
    auto dir = hk::test::tempDir("store");
    auto file = dir / "save.db";
    writeValues(file, {{"a", 1}});
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    int status = hk::test::runAsNormalUser([&] {
        engine::Store s(file);
        if (s.getInt("a") != 1 || s.movedAside()) return 1;
        if (s.saving() || s.savingFailures() != 1) return 2;  // known at opening
        s.setInt("a", 2);
        s.setInt("b", 2);
        if (s.getInt("a") != 2 || s.savingFailures() != 1) return 3;
        if (storeContents(file) != "a=1\n") return 4;
        ::chmod(file.c_str(), 0644);
        s.setInt("c", 3);
        if (!s.saving() || storeContents(file) != "a=2\nb=2\nc=3\n") return 5;
        return 0;
    });
    EXPECT_EQ(status, 0);
    std::filesystem::remove_all(dir);
}

TEST(StoreFaults, AFullDiskKeepsTheProgressInMemoryUntilThereIsRoom) {
    if (auto why = hk::test::SmallFileSystem::unavailable(); !why.empty()) GTEST_SKIP() << why;
    Quiet q;
    hk::test::SmallFileSystem fs(1 << 20);
    auto file = fs.dir() / "save.db";
    writeValues(file, {{"a", 1}});
    fs.fill();
    {
        engine::Store s(file);  // full at the start
        EXPECT_EQ(s.getInt("a"), 1);
        EXPECT_FALSE(s.movedAside());
        {
            engine::Store::Batch b(s);
            s.setInt("a", 2);
            s.setText("big", std::string(64 << 10, 'x'));  // more than any page left free
        }
        EXPECT_EQ(s.getInt("a"), 2);
        EXPECT_FALSE(s.saving());
        EXPECT_EQ(storeContents(file), "a=1\n");

        fs.empty();
        s.setInt("c", 3);
        EXPECT_TRUE(s.saving());
    }
    EXPECT_EQ(storeContents(file), "a=2\nbig=" + std::string(64 << 10, 'x') + "\nc=3\n");
    EXPECT_EQ(filesIn(fs.dir()), std::vector<std::filesystem::path>{"save.db"});
}

TEST(StoreFaults, AReadOnlyFileSystemIsReadAndSavedToOnceWritable) {
    if (auto why = hk::test::SmallFileSystem::unavailable(); !why.empty()) GTEST_SKIP() << why;
    Quiet q;
    hk::test::SmallFileSystem fs(1 << 20);
    auto file = fs.dir() / "save.db";
    writeValues(file, {{"a", 1}});
    fs.setReadOnly(true);
    engine::Store s(file);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_FALSE(s.movedAside());
    EXPECT_FALSE(s.saving());
    EXPECT_EQ(s.savingFailures(), 1);
    s.setInt("a", 2);
    EXPECT_EQ(s.getInt("a"), 2);
    fs.setReadOnly(false);
    s.setInt("b", 2);
    EXPECT_TRUE(s.saving());
    EXPECT_EQ(storeContents(file), "a=2\nb=2\n");
}

// Page bytes of a real store with one key renamed in place: every record
// still parses, but the keys are out of order.
std::string storeWithKeysOutOfOrder(const std::filesystem::path& scratch) {
    {
        engine::Store s(scratch);
        engine::Store::Batch b(s);
        for (int i = 10; i < 50; ++i) s.setInt("key" + std::to_string(i), i);
    }
    std::string bytes = readBytes(scratch);
    size_t at = bytes.find("key15");
    if (at != std::string::npos) bytes.replace(at, 5, "key99");
    return bytes;
}

std::string foreignDatabase(const std::filesystem::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(scratch);
}

TEST(StoreFaults, OnlyAFileThatIsNoStoreIsMovedAsideAndNeverOverAnother) {
    Quiet q;
    auto dir = hk::test::tempDir("store");
    auto file = dir / "save.db";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a database", "this is not a database, but somebody's progress might be in here"},
        {"keys out of order", storeWithKeysOutOfOrder(dir / "scratch1.db")},
        {"another program's database", foreignDatabase(dir / "scratch2.db")},
    };
    // The damage that only the full check finds.
    {
        std::ofstream(dir / "check.db", std::ios::binary) << cases[1].bytes;
        sqlite3* db = nullptr;
        sqlite3_open((dir / "check.db").c_str(), &db);
        std::string quick;
        sqlite3_exec(db, "PRAGMA quick_check", [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0];
            return 0;
        }, &quick, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(quick, "ok");
    }
    std::vector<std::filesystem::path> asides;
    for (auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.bytes;
        {
            engine::Store s(file);
            ASSERT_TRUE(s.movedAside()) << c.what;
            EXPECT_EQ(readBytes(*s.movedAside()), c.bytes) << c.what;
            EXPECT_TRUE(s.saving()) << c.what;
            EXPECT_EQ(s.getInt("key20", -1), -1) << c.what;  // nothing of it was used
            s.setInt("fresh", 1);
            EXPECT_EQ(storeContents(file), "fresh=1\n") << c.what;
            asides.push_back(*s.movedAside());
        }
        std::filesystem::remove(file);
    }
    // All three within a second or so, each under a name of its own.
    std::sort(asides.begin(), asides.end());
    EXPECT_EQ(std::unique(asides.begin(), asides.end()), asides.end());
    for (auto& a : asides) EXPECT_TRUE(std::filesystem::exists(a)) << a;
    std::filesystem::remove_all(dir);
}

}  // namespace
