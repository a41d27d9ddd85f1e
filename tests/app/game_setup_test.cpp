// Where a run finds its data (installed beside bin/, or a build tree's link
// to its sources), the log and the language it starts in; graphics settings
// read from the configuration: a value the game cannot take is reported in
// the log, never changed silently.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "engine/Log.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Env() { was_ ? setenv(name_, was_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> was_;
};

void makeData(const fs::path& dir) {
    fs::create_directories(dir / "assets" / "scenes");
    fs::create_directories(dir / "config");
}

TEST(GameSetup, TheDataAreFoundFromTheExecutablesOwnFolder) {
    fs::path root = hk::test::tempDir("data-dir");
    // Installed: bin/ and the data folder at its place from it.
    makeData((root / "usr" / "bin" / HK_DATA_FROM_BIN).lexically_normal());
    fs::create_directories(root / "usr" / "bin");
    // A build tree: its link to the source tree.
    makeData(root / "src");
    fs::create_directories(root / "build");
    fs::create_directory_symlink(root / "src", root / "build" / "hollowkey-source");
    fs::create_directories(root / "elsewhere");

    std::vector<fs::path> tried;
    EXPECT_EQ(hk::findDataDir(root / "usr" / "bin", tried), (root / "usr" / "bin" / HK_DATA_FROM_BIN).lexically_normal());
    EXPECT_EQ(hk::findDataDir(root / "build", tried), root / "build" / "hollowkey-source");
    tried.clear();
    EXPECT_TRUE(hk::findDataDir(root / "elsewhere", tried).empty());
    EXPECT_EQ(tried.size(), 2u);

    // Without data, the error says where it looked; HOLLOWKEY_ASSETS still
    // names an assets folder of its own.
    std::string error;
    {
        Env none("HOLLOWKEY_ASSETS", nullptr);
        EXPECT_FALSE(hk::resolvePaths({}, root / "elsewhere", error));
        EXPECT_NE(error.find((root / "elsewhere" / "hollowkey-source").string()), std::string::npos) << error;
    }
    {
        Env assets("HOLLOWKEY_ASSETS", (root / "src" / "assets").c_str());
        auto paths = hk::resolvePaths({}, root / "elsewhere", error);
        ASSERT_TRUE(paths);
        EXPECT_EQ(paths->assets, root / "src" / "assets");
    }
    fs::remove_all(root);
}

TEST(GameSetup, TheLogIsKeptInTheStateFolder) {
    fs::path root = hk::test::tempDir("state-dir");
    makeData(root / "share");
    fs::create_directory_symlink(root / "share", root / "hollowkey-source");
    std::string error;
    {
        Env state("XDG_STATE_HOME", (root / "state").c_str());
        auto paths = hk::resolvePaths({}, root, error);
        ASSERT_TRUE(paths) << error;
        EXPECT_EQ(paths->log, root / "state" / "hollowkey" / "hollowkey.log");
        EXPECT_EQ(paths->shippedConfig, root / "hollowkey-source" / "config" / "hollowkey.yaml");
    }
    {
        Env state("XDG_STATE_HOME", nullptr);
        Env home("HOME", root.c_str());
        EXPECT_EQ(hk::resolvePaths({}, root, error)->log, root / ".local" / "state" / "hollowkey" / "hollowkey.log");
    }
    fs::remove_all(root);
}

TEST(GameSetup, TheCommandLineChoosesTheLanguageThenTheUserThenTheSystem) {
    struct Case {
        const char* option;
        const char* configured;  // nullptr: none
        const char* system;
        const char* chosen;
    };
    const Case cases[] = {
        {"ja", "en", "en_US.UTF-8", "ja"},
        {"", "ja", "en_US.UTF-8", "ja"},
        {"", "en", "ja_JP.UTF-8", "en"},
        {"", nullptr, "ja_JP.UTF-8", "ja"},
        {"", "fr", "ja_JP.UTF-8", "ja"},  // not one of the game's: the system's, and said so
    };
    for (const Case& c : cases) {
        Env language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
            lang("LANG", c.system);
        engine::LogCapture log;
        hk::Options o;
        o.language = c.option;
        engine::Config config;
        if (c.configured) config.set("language", c.configured);
        EXPECT_EQ(hk::chooseLanguage(o, config), c.chosen) << c.option << " " << (c.configured ? c.configured : "-");
        EXPECT_EQ(log.contains("Configuration: language 'fr' is neither ja nor en"), std::string(c.configured ? c.configured : "") == "fr");
    }
}

TEST(GameSetup, ATextureBudgetOutsideItsLimitsOrAnUnknownRendererIsReported) {
    struct Case {
        const char* value;
        size_t mib;
        const char* logged;  // "" for nothing
    } cases[] = {
        {"", 160, ""},
        {"64", 64, ""},
        {"8", 16, "graphics.texture_budget_mb 8 is below the floor of 16 MiB; using 16."},
        {"9000", 4096, "graphics.texture_budget_mb 9000 is above the ceiling of 4096 MiB; using 4096."},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Config config;
        if (*c.value) config.set("graphics.texture_budget_mb", c.value);
        EXPECT_EQ(hk::textureBudget(config), c.mib << 20) << c.value;
        if (*c.logged)
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, c.logged)) << c.value;
        else
            EXPECT_TRUE(log.texts().empty()) << c.value;
    }
    engine::LogCapture log;
    engine::Config config;
    config.set("graphics.renderer", "fast");
    EXPECT_EQ(hk::rendererChoice(config), engine::sdl::RendererChoice::Auto);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "graphics.renderer 'fast' is none of auto, accelerated, software"));
    config.set("graphics.renderer", "software");
    EXPECT_EQ(hk::rendererChoice(config), engine::sdl::RendererChoice::Software);
}

}  // namespace
