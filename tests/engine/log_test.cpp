// The log file: every line with its local time, and the file rotated at its
// size cap, one previous file kept.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(LogFile, LinesCarryTheTimeAndTheFileRotatesAtItsCap) {
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("log");
    auto file = dir / "hollowkey.log";
    std::ofstream(file) << std::string(990, '.') << "\n";  // an earlier run's lines, nearly full
    engine::Log::setFile(file, 1000);
    engine::Log::warning("first");
    // The earlier file was full: it became the previous one.
    EXPECT_EQ(linesOf(dir / "hollowkey.log.1").size(), 1u);
    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4} WARN first)")))
        << lines[0];

    for (int i = 0; i < 100; ++i) engine::Log::info("line " + std::to_string(i));
    engine::Log::setFile("");
    // Only the newest lines are kept, in two files, neither past the cap.
    auto previous = linesOf(dir / "hollowkey.log.1"), current = linesOf(file);
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(dir / "hollowkey.log.1"), 1000u);
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current.back().find("INFO line 99"), std::string::npos);
    EXPECT_NE(previous.back().find("INFO line " + std::to_string(99 - int(current.size()))), std::string::npos);
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename());
    EXPECT_EQ(files.size(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
