// The configuration: the user's file over the shipped one, and a user file
// that cannot serve (malformed, an alias bomb, a folder) logged with its
// place while the shipped values hold; a setting the game changes changes
// that value alone in the user's file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "engine/Config.h"
#include "engine/ConfigEdit.h"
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

// One setting changed in the user's own text: only that value's bytes
// change, or the key joins the end of its map; comments, order, quoting and
// keys the game does not know stay.
TEST(ConfigEdit, ChangesOneValueInPlaceAndKeepsTheRestOfTheFile) {
    const std::string mine =
        "# my settings\n"
        "sound:\n"
        "  volume: 0.5   # not too loud\n"
        "  mixer: fancy  # a key the game does not know\n"
        "\n"
        "# the rest\n"
        "language: 'ja'\n";
    struct Case {
        const char* what;
        std::string text, key, value, want;
    } cases[] = {
        {"a value in place", mine, "sound.volume", "0.6",
         "# my settings\nsound:\n  volume: 0.6   # not too loud\n  mixer: fancy  # a key the game does not know\n"
         "\n# the rest\nlanguage: 'ja'\n"},
        {"a quoted value", mine, "language", "en",
         "# my settings\nsound:\n  volume: 0.5   # not too loud\n  mixer: fancy  # a key the game does not know\n"
         "\n# the rest\nlanguage: en\n"},
        {"a new key at the end of its map", mine, "sound.muted", "true",
         "# my settings\nsound:\n  volume: 0.5   # not too loud\n  mixer: fancy  # a key the game does not know\n"
         "  muted: true\n\n# the rest\nlanguage: 'ja'\n"},
        {"a new map", "language: ja\n# end\n", "sound.volume", "0.3", "language: ja\nsound:\n  volume: 0.3\n# end\n"},
        {"no final newline", "language: ja", "sound.muted", "false", "language: ja\nsound:\n  muted: false\n"},
        {"an empty file", "", "language", "en", "language: en\n"},
        {"comments only", "# nothing yet\n", "language", "en", "# nothing yet\nlanguage: en\n"},
        {"a flow map", "sound: {volume: 0.5, muted: false}  # both\n", "sound.volume", "0.7",
         "sound: {volume: 0.7, muted: false}  # both\n"},
        {"a key into a flow map", "sound: {muted: false}\n", "sound.volume", "0.7", "sound: {volume: 0.7, muted: false}\n"},
        {"an empty parent", "sound:   # later\nlanguage: ja\n", "sound.volume", "0.2",
         "sound:   # later\n  volume: 0.2\nlanguage: ja\n"},
        {"an empty value", "sound:\n  volume:\n", "sound.volume", "1.0", "sound:\n  volume: 1.0\n"},
        {"a value that must be quoted", "language: ja\n", "language", "a: b", "language: \"a: b\"\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto edited = engine::ConfigEdit::set(c.text, c.key, c.value, error);
        ASSERT_TRUE(edited) << c.what << ": " << error;
        EXPECT_EQ(*edited, c.want) << c.what;
    }
    struct Refused {
        std::string text, key, says;
    } refused[] = {
        {"sound: [1, 2\n", "sound.volume", "not YAML (line"},
        {"sound: loud\n", "sound.volume", "sound.volume: its parent is not a map"},
        {"sound:\n  volume: [1]\n", "sound.volume", "sound.volume holds a list"},
        {"language: |\n  ja\n", "language", "not one this game can change"},
        {"- a\n- b\n", "language", "language: its parent is not a map"},
    };
    for (const Refused& r : refused) {
        std::string error;
        EXPECT_FALSE(engine::ConfigEdit::set(r.text, r.key, "1", error)) << r.text;
        EXPECT_NE(error.find(r.says), std::string::npos) << r.text << ": " << error;
    }
}

// The user's file as the game leaves it: its comments and other keys kept
// through a write, a link kept a link, and a file the game cannot change in
// place (here one that is not YAML) left as it was, with the reason logged.
TEST(Config, AWriteKeepsTheUsersFileAndLeavesOneItCannotChangeAlone) {
    engine::Log::setStderr(false);
    auto dir = hk::test::tempDir("config");
    auto read = [](const std::filesystem::path& f) {
        std::ostringstream s;
        s << std::ifstream(f).rdbuf();
        return s.str();
    };
    std::filesystem::create_directories(dir / "dotfiles");
    std::ofstream(dir / "dotfiles" / "config.yaml") << "# mine\nsound:\n  volume: 0.5\n";
    ::chmod((dir / "dotfiles" / "config.yaml").c_str(), 0600);
    std::filesystem::create_symlink(dir / "dotfiles" / "config.yaml", dir / "config.yaml");
    {
        engine::Config config;
        config.load("", dir / "config.yaml");
        config.setUser("sound.volume", "0.6");
        config.setUser("language", "en");
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "config.yaml"));
        EXPECT_EQ(read(dir / "dotfiles" / "config.yaml"), "# mine\nsound:\n  volume: 0.6\nlanguage: en\n");
        EXPECT_EQ(std::filesystem::status(dir / "dotfiles" / "config.yaml").permissions(),
                  std::filesystem::perms(0600));
    }
    const std::string broken = "sound: {volume: [\n# half written by hand\n";
    std::ofstream(dir / "broken.yaml") << broken;
    engine::LogCapture log;
    engine::Config config;
    config.load("", dir / "broken.yaml");
    config.setUser("sound.volume", "0.6");
    EXPECT_EQ(config.text("sound.volume"), "0.6");  // the choice holds while the game runs
    EXPECT_EQ(read(dir / "broken.yaml"), broken);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "broken.yaml: sound.volume not written: not YAML"));
    // A new file says what it is.
    engine::Config fresh;
    fresh.load("", dir / "new" / "config.yaml");
    fresh.setUser("sound.muted", "true");
    EXPECT_NE(read(dir / "new" / "config.yaml").find("# HOLLOWKEY user settings"), std::string::npos);
    EXPECT_NE(read(dir / "new" / "config.yaml").find("sound:\n  muted: true\n"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
