// The configuration: the user's file over the shipped one, and a user file
// that cannot serve (malformed, an alias bomb, a folder) logged with its
// place while the shipped values hold.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Config.h"
#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

TEST(Config, TheUsersFileOverridesAndABadOneIsLoggedWhileTheShippedValuesHold) {
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("config");
    std::ofstream(dir / "shipped.yaml") << "links:\n  home_en: https://example.org/\nsound:\n  volume: 0.5\n";
    std::string bomb = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level <= 9; ++level) {
        bomb += "a" + std::to_string(level) + ": &a" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i) bomb += (i ? ", *a" : "*a") + std::to_string(level - 1);
        bomb += "]\n";
    }
    std::filesystem::create_directories(dir / "folder.yaml");
    struct Case {
        const char* name;
        std::string text;  // empty: leave the path as it is
        const char* volume;
        const char* logged;
    } cases[] = {
        {"good.yaml", "sound: {volume: 0.25}\n", "0.25", nullptr},
        {"broken.yaml", "sound: {volume: [\n", "0.5", "broken.yaml:2:"},
        {"bomb.yaml", bomb, "0.5", "grows past"},
        {"folder.yaml", "", "0.5", "a folder, not a file"},
    };
    for (auto& c : cases) {
        if (!c.text.empty()) std::ofstream(dir / c.name) << c.text;
        engine::LogCapture log;
        engine::Config config;
        config.load(dir / "shipped.yaml", dir / c.name);
        EXPECT_EQ(config.text("sound.volume"), c.volume) << c.name;
        EXPECT_EQ(config.text("links.home_en"), "https://example.org/") << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logged)) << c.name;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
