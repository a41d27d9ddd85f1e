// What the service refuses to start with: each fault named, with the file
// and line for a config file, and a damaged database left as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
    EXPECT_NE(output.find("left as it is"), std::string::npos) << output;
    EXPECT_EQ(readAll(t.db()), garbage);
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
