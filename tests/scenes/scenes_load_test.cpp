// Every scene the game ships loads without a single problem: scene data
// errors are found here, with file and line, before anyone plays.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Harness.h"

namespace {

TEST(Scenes, EveryShippedSceneLoadsCleanly) {
    hk::test::Harness h;
    int scenes = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HK_TEST_ASSETS) / "scenes")) {
        if (entry.path().extension() != ".yaml") continue;
        ++scenes;
        std::string name = entry.path().stem().string();
        engine::Diagnostics d = h.engine().checkScene(name);
        EXPECT_TRUE(d.empty()) << "scene " << name << ":\n" << d.text();
    }
    EXPECT_GT(scenes, 0);
}

}  // namespace
