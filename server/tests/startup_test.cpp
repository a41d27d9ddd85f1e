// What the service refuses to start with: each fault named, with the file
// and line for a config file, and a damaged database left as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "server/tests/ClearClient.h"
#include "server/tests/ServiceProcess.h"
#include "server/tests/TestDatabase.h"

namespace {

using hks::test::ServiceProcess;
using hks::test::TestDatabase;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StartUp, RefusesBadSettingsNamingThem) {
    TestDatabase t;
    auto config = [&](const std::string& name, const std::string& text) {
        auto file = t.folder() / name;
        std::ofstream(file) << text;
        return file.string();
    };
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    const Row rows[] = {
        {{"--threads", "0"}, "--threads: expected a whole number from 1 to 4096, found '0'"},
        {{"--listen", "nowhere"}, "--listen: expected HOST:PORT, found 'nowhere'"},
        {{"--listen", "127.0.0.1:99999"}, "--listen: the port: expected a whole number from 0 to 65535"},
        {{"--app", "two words"}, "--app: an app id is 1 to 64 letters"},
        {{"--cors-origin", "https://play.example/path"}, "--cors-origin: expected an origin"},
        {{"--read-timeout", "soon"}, "--read-timeout: expected seconds"},
        {{"--max-body", "100000"}, "--max-body: expected a whole number from 64 to 8192"},
        {{"--db"}, "--db needs a value"},
        {{"--colour", "red"}, "unknown option --colour"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--config", config("a.yaml", "listen: 127.0.0.1:0\nthread: 4\n")}, "a.yaml:2: unknown key 'thread'"},
        {{"--config", config("b.yaml", "apps: cellar07\n")}, "b.yaml:1: apps: expected a list"},
        {{"--config", config("c.yaml", "threads: [1]\n")}, "c.yaml:1: threads: expected a plain value"},
        {{"--config", config("d.yaml", "apps: [cellar07, \"a b\"]\n")}, "d.yaml:1: apps: an app id is"},
        {{"--config", config("e.yaml", "listen: [\n")}, "e.yaml:2: "},
        {{"--config", (t.folder() / "missing.yaml").string()}, "missing.yaml: cannot be read"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.back());
        std::string output;
        EXPECT_EQ(ServiceProcess::run(row.args, output), 2);
        EXPECT_NE(output.find(row.says), std::string::npos) << output;
    }
    std::string output;
    EXPECT_EQ(ServiceProcess::run({"--help"}, output), 0);
}

TEST(StartUp, LeavesADamagedDatabaseAsItIs) {
    TestDatabase t;
    if (t.postgres()) GTEST_SKIP() << "a SQLite file";
    const std::string garbage = "5000 clears, counted by hand\n" + std::string(5000, '#');
    std::ofstream(t.db(), std::ios::binary) << garbage;
    std::string output;
    EXPECT_EQ(ServiceProcess::run({"--db", t.db(), "--listen", "127.0.0.1:0", "--access-log", "off"}, output), 1);
    EXPECT_NE(output.find(t.db() + ": "), std::string::npos) << output;
    EXPECT_NE(output.find("not a SQLite database (left as it is)"), std::string::npos) << output;
    EXPECT_EQ(readAll(t.db()), garbage);
}

// A SQLite file made by the given statements.
void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StartUp, LeavesAnotherProgramsDatabaseByteForByte) {
    TestDatabase t;
    if (t.postgres()) GTEST_SKIP() << "a SQLite file";
    struct Row {
        const char* what;
        std::string sql, says;
    };
    const Row rows[] = {
        {"another program's tables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'mine');",
         "not a clear-number database: it holds table notes"},
        {"a table of our name but another schema", "CREATE TABLE clear_counts (app TEXT, count TEXT, note TEXT);",
         "not a clear-number database"},
        {"our table beside another", "CREATE TABLE clear_counts ( app TEXT PRIMARY KEY, count INTEGER NOT NULL CHECK "
                                     "(count BETWEEN 0 AND 2147483647)) STRICT; CREATE TABLE extra (x);",
         "it holds table extra"},
        {"another program's mark", "PRAGMA application_id = 1234; PRAGMA user_version = 3;",
         "another program's database (application_id 0x000004d2, user_version 3)"},
        {"a later layout of ours", "PRAGMA application_id = 1212896049; PRAGMA user_version = 9;",
         "made by a newer hollowkey-server"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(t.db());
        makeDatabase(t.db(), row.sql);
        const std::string before = readAll(t.db());
        std::string output;
        EXPECT_EQ(ServiceProcess::run({"--db", t.db(), "--listen", "127.0.0.1:0", "--access-log", "off"}, output), 1);
        EXPECT_NE(output.find(t.db() + ": "), std::string::npos) << output;
        EXPECT_NE(output.find(row.says), std::string::npos) << output;
        EXPECT_NE(output.find("left as it is"), std::string::npos) << output;
        EXPECT_EQ(readAll(t.db()), before) << "the file was changed";
        EXPECT_FALSE(std::filesystem::exists(t.db() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(t.db() + "-journal"));
    }
}

// A file of an earlier service, made before it marked its files, is taken
// over with its counts.
TEST(StartUp, TakesOverAnEarlierServicesFile) {
    TestDatabase t;
    if (t.postgres()) GTEST_SKIP() << "a SQLite file";
    makeDatabase(t.db(),
                 "CREATE TABLE IF NOT EXISTS clear_counts ( app TEXT PRIMARY KEY, count INTEGER NOT NULL CHECK "
                 "(count BETWEEN 0 AND 2147483647)) STRICT; INSERT INTO clear_counts VALUES ('cellar07', 41);");
    ServiceProcess service({"--db", t.db()});
    EXPECT_EQ(hks::test::ClearClient(service.port()).clear("cellar07").body, "42");
    EXPECT_EQ(service.stop(), 0);
}

TEST(StartUp, AnUnreachableDatabaseIsNamedWithoutItsPassword) {
    std::string output;
    EXPECT_EQ(ServiceProcess::run({"--db", "postgresql://counter:s3cret@127.0.0.1:1/clears", "--listen",
                                   "127.0.0.1:0", "--access-log", "off"},
                                  output),
              1);
    EXPECT_NE(output.find("postgresql://counter:***@127.0.0.1:1/clears"), std::string::npos) << output;
    EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;
}

}  // namespace
