// The store's after-commit hook (the web build keeps the same rows in the
// browser's storage from it): once per commit, only after the commit, never
// for a batch that rolled back, handing over exactly the rows that commit
// wrote; after a failed commit, the next one hands over everything it
// wrote, the rows the failure held back too.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Store.h"
#include "tests/support/Faults.h"
#include "tests/support/Harness.h"

namespace {

// A commit as text: "erased;" first when it erased, then key=value in order.
std::string describe(const engine::Store::Commit& c) {
    std::string out = c.erased ? "erased;" : "";
    for (auto& [key, value] : c.values) {
        out += key + "=";
        if (auto* i = std::get_if<int32_t>(&value))
            out += std::to_string(*i);
        else
            out += "'" + std::get<std::string>(value) + "'";
        out += ";";
    }
    return out;
}

TEST(StoreAfterCommit, HandsOverEachCommitsRowsOnceTheyAreOnDisk) {
    auto dir = hk::test::tempDir("store-hook");
    engine::Store s(dir / "save.db");
    std::vector<std::string> commits;
    int32_t seenByAnotherReader = -1;
    s.setAfterCommit([&](const engine::Store::Commit& c) {
        commits.push_back(describe(c));
        engine::Store reader(dir / "save.db");
        seenByAnotherReader = reader.getInt("k", -1);
    });

    s.setInt("k", 1);
    EXPECT_EQ(seenByAnotherReader, 1);
    s.setInt("k", 1);  // unchanged: no commit
    {
        engine::Store::Batch b(s);
        s.setInt("k", 2);
        s.setText("t", "x");
        s.setInt("same", 0);
        {
            engine::Store::Batch inner(s);
            s.setInt("k", 3);
        }
        EXPECT_EQ(commits.size(), 1u) << "nothing is committed before the outer batch ends";
    }
    EXPECT_EQ(seenByAnotherReader, 3);
    {
        engine::Store::Batch b(s);
        s.setInt("k", 3);  // as stored
        s.setInt("same", 0);
        s.setText("t", "y");
    }

    try {
        engine::Store::Batch b(s);
        s.setInt("k", 4);
        throw std::runtime_error("handler failed");
    } catch (const std::exception&) {
    }

    {
        engine::Store::Batch b(s);
        s.eraseAll();
        s.setInt("cleared", 1);
    }
    EXPECT_EQ(seenByAnotherReader, -1);
    EXPECT_EQ(commits, (std::vector<std::string>{"k=1;", "k=3;same=0;t='x';", "t='y';", "erased;cleared=1;"}))
        << "a rolled-back batch commits nothing; unchanged rows are not handed over";
    std::filesystem::remove_all(dir);
}

TEST(StoreAfterCommit, AfterAFailedCommitTheNextHandsOverAllItWrote) {
    engine::Log::setStderr(false);
    engine::LogCapture log;
    auto dir = hk::test::tempDir("store-hook");
    auto file = dir / "save.db";
    engine::Store s(file);
    s.setInt("a", 1);
    std::vector<std::string> commits;
    s.setAfterCommit([&](const engine::Store::Commit& c) { commits.push_back(describe(c)); });
    {
        hk::test::StoreLock lock(file);
        s.setInt("a", 2);
        s.setInt("b", 1);
        EXPECT_FALSE(s.saving());
        EXPECT_TRUE(commits.empty()) << "a commit that failed is not handed over";
    }
    s.setText("c", "z");
    EXPECT_EQ(commits, (std::vector<std::string>{"a=2;b=1;c='z';"}));
    std::filesystem::remove_all(dir);
}

TEST(StoreAfterCommit, AStoreInMemoryHandsOverItsCommitsToo) {
    engine::Store s({});
    std::vector<std::string> commits;
    s.setInt("before", 1);  // no hook yet
    s.setAfterCommit([&](const engine::Store::Commit& c) { commits.push_back(describe(c)); });
    s.setText("t", "日本語\x01");
    s.eraseAll();
    EXPECT_EQ(commits, (std::vector<std::string>{"t='日本語\x01';", "erased;"}));
    EXPECT_FALSE(s.hasKey("before"));
}

}  // namespace
