// The flag store and saved progress, across real restarts over one store file.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "state/Settings.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

// Creator is active from the start and writes its key at load only if the key is missing. Writer
// starts inactive, so its write waits until a test shows it.
const char* kScene = R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Room
    children:
      - name: Creator
        components: {SetVariable: {_variable: isvHole, _value: 0, onlyWhenAbsent: true}}
      - name: Writer
        active: false
        components: {SetVariable: {_variable: issBall, _value: 1}}
)";

const char* kSettingsOnly = "objects: [{name: Settings, components: {Settings: {}}}]";

// For tests that restart the game or fill the store before loading; the others do with the
// harness's default options.
hk::test::HarnessOptions persistent() {
    hk::test::HarnessOptions o;
    o.persistentStore = true;
    return o;
}

TEST(Settings, FirstStartHoldsTheDefaults) {
    hk::test::Harness h;
    h.load(kScene);
    // 92 defaults, Bomb_isCleared, and the key that the creator added.
    EXPECT_EQ(Settings::data.size(), 94u);
    // The defaults aren't all zero, so a reset can't simply clear every flag. The Toolbox keys end
    // at 8.
    EXPECT_EQ(Settings::data.at("isvScrew3"), 1);
    EXPECT_EQ(Settings::data.at("Toolbox_Num8"), 0);
    EXPECT_EQ(Settings::data.at("Bomb_isCleared"), 0);
    EXPECT_FALSE(Settings::data.contains("Toolbox_Num9"));
    EXPECT_FALSE(Settings::isCleared);
    EXPECT_EQ(Settings::bombNum, 0);
    EXPECT_EQ(h.log.texts()[0], "Settings Awake.");
    EXPECT_EQ(h.log.texts()[1], "Settings Load.");
}

TEST(Settings, OnlyExactlyOneCountsAsTrue) {
    for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        hk::test::Harness h(persistent());
        // Both marks get the same value before the scene loads, because Settings reads them while
        // loading.
        h.store().setInt("isSaved", stored);
        h.store().setInt("isCleared", stored);
        h.load(kSettingsOnly);
        EXPECT_EQ(Settings::isSaved, expected) << stored;
        EXPECT_EQ(Settings::isCleared, expected) << stored;
    }
}

TEST(Settings, SaveWritesEveryFlagButTheBombsClearedStateInOneCommit) {
    hk::test::Harness h(persistent());
    h.load(kScene);
    Settings::data.set("Bomb_isCleared", 1);
    Settings::data.set("Diary_Num2", 5);
    Settings::Save();
    EXPECT_EQ(h.store().getInt("isSaved"), 1);
    EXPECT_EQ(h.store().getInt("Diary_Num2"), 5);
    EXPECT_TRUE(h.store().hasKey("bombNum"));
    EXPECT_FALSE(h.store().hasKey("Bomb_isCleared"));
    size_t flags = 0;
    for (auto& [k, v] : h.store().intEntries()) flags += Settings::isFlagKey(k);
    // Of the 94 flags in memory, 93 must be in the store: Bomb_isCleared is the one that Save
    // leaves out. Setting existing keys above didn't change the total.
    EXPECT_EQ(flags, Settings::data.size() - 1);
}

TEST(Settings, ProgressThatPlayAddedComesBackAfterARestart) {
    hk::test::Harness h(persistent());
    h.load(kScene);
    EXPECT_EQ(Settings::data.at("isvHole"), 0);  // created once, with its first value
    // The hammer opens the hole; the bomb panel saves its faces and is cleared.
    Settings::data.set("isvHole", 1);
    Settings::data.set("Bomb_Num0", 3);
    Settings::data.set("Bomb_isCleared", 1);
    Settings::Save();
    // The restart loads the same scene again, so Creator runs a second time and finds isvHole
    // already restored as 1. Bomb_isCleared was 1 in memory but never stored, so it starts again
    // at 0.
    h.restart(kScene);
    EXPECT_EQ(Settings::data.at("isvHole"), 1);  // not written over by its creator
    EXPECT_EQ(Settings::data.at("Bomb_Num0"), 3);
    EXPECT_EQ(Settings::data.at("Bomb_isCleared"), 0);
    EXPECT_TRUE(Settings::isSaved);
}

TEST(Settings, APlainSetVariableWritesAgainEachTimeItsObjectIsShown) {
    hk::test::Harness h(persistent());
    h.load(kScene);
    size_t saves = h.log.count("Settings Save.");
    h.obj("/Room/Writer").setActive(true);
    EXPECT_EQ(h.store().getInt("issBall"), 1);
    // Memory is put back to 0 so that the second showing has something to change; without this the
    // final 1 could be left over from the first.
    Settings::data.set("issBall", 0);
    h.obj("/Room/Writer").setActive(false);
    h.obj("/Room/Writer").setActive(true);
    EXPECT_EQ(Settings::data.at("issBall"), 1);
    // Two showings make two saves. Hiding the object adds none.
    EXPECT_EQ(h.log.count("Settings Save."), saves + 2);
}

TEST(Settings, DeleteKeepsOnlyTheClearedMark) {
    hk::test::Harness h(persistent());
    h.store().setInt("isCleared", 1);
    h.load(kScene);
    Settings::data.set("isvHeart", 0);
    Settings::Save();
    h.store().setText("CurrentFrame", "E");
    h.store().setInt("hint3_isWatched", 1);
    Settings::Delete();
    // Delete has to remove text entries and integers that aren't flags too, such as the hint mark,
    // so the whole list of integers is compared and not just a few keys.
    auto ints = h.store().intEntries();
    ASSERT_EQ(ints.size(), 1u);
    EXPECT_EQ(ints[0], (std::pair<std::string, int32_t>{"isCleared", 1}));
    EXPECT_FALSE(h.store().hasKey("CurrentFrame"));
    EXPECT_FALSE(h.store().hasKey("Items"));
    // This is 92 defaults plus Bomb_isCleared. The isvHole key that Creator added is gone, and
    // isvHeart, saved as 0, is back at its default 1.
    EXPECT_EQ(Settings::data.size(), 93u);
    EXPECT_EQ(Settings::data.at("isvHeart"), 1);
    EXPECT_TRUE(Settings::isSaved);  // in memory until the next save decides
}

TEST(Settings, ALaterCopyDestroysItselfAndAnAbsentFlagEndsTheHandler) {
    hk::test::Harness h;
    h.load(kScene);
    // The scene is loaded again within the same engine, not after a restart, so the first Settings
    // object is still there when its copy appears. The copy must go without logging a second
    // Awake.
    ASSERT_TRUE(h.engine().loadSceneText(kScene, "again"));
    h.frame();
    EXPECT_EQ(h.log.count("Settings Awake."), 1u);
    // Reading an absent flag throws and doesn't return 0, so a handler can't carry on with a value
    // that was never set.
    EXPECT_THROW(Settings::data.at("isFire"), hk::KeyNotFound);
}

TEST(Settings, AddressesFollowTheDeviceLanguage) {
    // Any language other than Japanese takes the English address: "de" gives "home-en". The apps
    // address is the same for both, so it can't tell them apart.
    for (auto [lang, suffix] : {std::pair{"ja", "ja"}, {"en", "en"}, {"de", "en"}}) {
        hk::test::HarnessOptions o;
        o.language = lang;
        hk::test::Harness h(o);
        h.engine().config().set("links.home_ja", "home-ja");
        h.engine().config().set("links.home_en", "home-en");
        h.engine().config().set("links.apps_ja", "apps");
        h.engine().config().set("links.apps_en", "apps");
        h.load(kScene);
        EXPECT_EQ(Settings::homeURL, std::string("home-") + suffix) << lang;
        EXPECT_EQ(Settings::appsURL, "apps");
    }
}

}  // namespace
