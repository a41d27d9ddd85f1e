#pragma once
// Where a test's services count: a fresh SQLite file in a folder of the
// test's own, or, when HKS_TEST_DB names a PostgreSQL database (the
// throwaway cluster of with_postgres.sh), that database. Tests on one
// PostgreSQL database keep apart by app ids of their own.

#include <filesystem>
#include <string>

namespace hks::test {

class TestDatabase {
public:
    TestDatabase();   // the folder, named after the running test
    ~TestDatabase();  // removes the folder

    const std::string& db() const { return db_; }
    bool postgres() const { return postgres_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string db_;
    bool postgres_ = false;
};

}  // namespace hks::test
