// The save store: typed values with defaults, atomic batches, and a file
// that cannot be read.

#include <gtest/gtest.h>

#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Store.h"
#include "tests/support/Harness.h"

namespace {

TEST(Store, TypedValuesWithDefaultsSurviveReopening) {
    auto dir = hk::test::tempDir("store");
    {
        // The first store has a scope of its own so that it is destroyed before the file is opened
        // again; the values checked after that have to come from the file.
        engine::Store s(dir / "save.db");
        EXPECT_EQ(s.getInt("a", 7), 7);
        s.setInt("a", 3);
        s.setText("t", "N");
        EXPECT_EQ(s.getText("a", "x"), "x");  // an integer is no text
        // A value of the other type counts as absent: the caller's default comes back, here -1,
        // and "N" is not converted.
        EXPECT_EQ(s.getInt("t", -1), -1);
    }
    engine::Store s(dir / "save.db");
    EXPECT_EQ(s.getInt("a", 7), 3);
    EXPECT_EQ(s.getText("t"), "N");
    EXPECT_TRUE(s.hasKey("t"));
    s.eraseAll();
    EXPECT_FALSE(s.hasKey("a"));
    std::filesystem::remove_all(dir);
}

TEST(Store, ABatchThatFailsHalfWayLeavesThePreviousSaveWhole) {
    auto dir = hk::test::tempDir("store");
    {
        engine::Store s(dir / "save.db");
        s.setInt("k1", 1);
        s.setInt("k2", 1);
        try {
            engine::Store::Batch b(s);
            s.setInt("k1", 2);
            // The throw destroys b while the stack unwinds, so the 2 must be dropped and k1 must
            // read 1 after reopening. The next batch ends normally, and its 5 must be kept.
            throw std::runtime_error("handler failed");
        } catch (const std::exception&) {
        }
        {
            engine::Store::Batch b(s);
            s.setInt("k2", 5);
        }
    }
    engine::Store s(dir / "save.db");
    EXPECT_EQ(s.getInt("k1"), 1);
    EXPECT_EQ(s.getInt("k2"), 5);
    std::filesystem::remove_all(dir);
}

// A process killed in the middle of a save, and one killed right after it.
TEST(Store, AKilledProcessLeavesEitherThePreviousOrTheNewSaveWhole) {
    auto dir = hk::test::tempDir("store");
    auto file = dir / "save.db";
    {
        engine::Store s(file);
        engine::Store::Batch b(s);
        for (int i = 0; i < 100; ++i) s.setInt("k" + std::to_string(i), 1);
    }
    auto killedWhile = [&](bool commitFirst) {
        pid_t pid = fork();
        if (pid == 0) {
            engine::Store s(file);
            {
                engine::Store::Batch b(s);
                for (int i = 0; i < 100; ++i) {
                    s.setInt("k" + std::to_string(i), commitFirst ? 3 : 2);
                    // At i == 50 the keys k0 to k50 hold 2 and k51 to k99 do not, with the batch
                    // still open. A save that kept part of it would show up as a mix of 1 and 2.
                    if (!commitFirst && i == 50) kill(getpid(), SIGKILL);
                }
            }
            // The batch has ended but s has not been destroyed, and SIGKILL runs no destructors,
            // so the end of the batch alone must have made the save durable.
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A failed ASSERT returns from this lambda only; the test itself goes on to the checks
        // after the call.
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    killedWhile(false);
    {
        engine::Store s(file);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(s.getInt("k" + std::to_string(i)), 1) << i;
    }
    killedWhile(true);
    engine::Store s(file);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(s.getInt("k" + std::to_string(i)), 3) << i;
    std::filesystem::remove_all(dir);
}

TEST(Store, AnUnreadableFileIsMovedAsideNeverDeleted) {
    auto dir = hk::test::tempDir("store");
    auto file = dir / "save.db";
    {
        std::ofstream out(file);
        out << "this is not a database, but somebody's progress might be in here";
    }
    // The capture has to exist before the store is opened, because the warning is logged while the
    // constructor runs.
    engine::LogCapture log;
    engine::Log::setStderr(false);
    engine::Store s(file);
    ASSERT_TRUE(s.movedAside());
    EXPECT_TRUE(std::filesystem::exists(*s.movedAside()));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "moved aside"));
    s.setInt("fresh", 1);
    EXPECT_EQ(s.getInt("fresh"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
