#include "server/tests/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace hks::test {

TestDatabase::TestDatabase() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    folder_ = std::filesystem::temp_directory_path() / ("hks-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const char* pg = std::getenv("HKS_TEST_DB");
    postgres_ = pg && *pg;
    db_ = postgres_ ? std::string(pg) : (folder_ / "clear-numbers.db").string();
}

TestDatabase::~TestDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace hks::test
