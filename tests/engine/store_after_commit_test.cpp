// The store's after-commit hook (the web build copies the store to the
// browser's storage from it): once per commit, only after the commit, never
// for a batch that rolled back.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Store.h"
#include "tests/support/Harness.h"

namespace {

TEST(StoreAfterCommit, RunsOncePerCommitWithTheCommitAlreadyOnDisk) {
    auto dir = hk::test::tempDir("store-hook");
    engine::Store s(dir / "save.db");
    int calls = 0;
    int32_t seenByAnotherReader = -1;
    s.setAfterCommit([&] {
        ++calls;
        engine::Store reader(dir / "save.db");
        seenByAnotherReader = reader.getInt("k", -1);
    });

    s.setInt("k", 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenByAnotherReader, 1);

    {
        engine::Store::Batch b(s);
        s.setInt("k", 2);
        s.setText("t", "x");
        {
            engine::Store::Batch inner(s);
            s.setInt("k", 3);
        }
        EXPECT_EQ(calls, 1) << "nothing is committed before the outer batch ends";
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seenByAnotherReader, 3);

    try {
        engine::Store::Batch b(s);
        s.setInt("k", 4);
        throw std::runtime_error("handler failed");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(calls, 2) << "a rolled-back batch commits nothing";

    s.eraseAll();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seenByAnotherReader, -1);
    std::filesystem::remove_all(dir);
}

}  // namespace
