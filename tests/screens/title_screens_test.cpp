// The title scene's three screens: NEW GAME and CONTINUE, the how-to screen
// that starts a new game, the information screen, the links, the share
// sheet and the back key.

#include <gtest/gtest.h>

#include <optional>

#include "screens/Singleton.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"

namespace {

using hk::Settings;
using hk::test::Harness;
using hk::test::SceneFolder;

// Buttons send their default tap message ("On" + name + "Click") to their screen.
const char* kTitle = R"(
templates:
  Button:
    object:
      components: {TapArea: {size: [80, 80]}, TapRelayGUI: {txEn: En, txJa: Ja}}
      children: [{name: En}, {name: Ja}]
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children: [{name: Button, components: {SoundSource: {}}}]
  - {name: SNSManager, components: {SNSManager: {}}}
  - name: Title
    components:
      GUITitle: {guiHowTo: /HowTo, guiInfomation: /Info, buttonNEWGAME: NewGame, buttonCONTINUE: Continue,
                 buttonArrowL: ArrowL, buttonArrowR: ArrowR, nowloading: /NowLoading}
    children:
      - {use: Button, name: NewGame, position: [100, 100]}
      - {use: Button, name: Continue, position: [200, 100]}
      - {use: Button, name: ArrowL, position: [300, 100], components: {TapRelayGUI: {callFunction: OnArrowLRClick}}}
      - {use: Button, name: ArrowR, position: [400, 100], components: {TapRelayGUI: {callFunction: OnArrowLRClick}}}
      - {use: Button, name: HowTo, position: [100, 200]}
      - {use: Button, name: Infomation, position: [200, 200]}
      - {use: Button, name: MoreApp, position: [300, 200]}
      - {use: Button, name: Share, position: [400, 200]}
      - {use: Button, name: Line, position: [100, 300]}
      - {use: Button, name: Twitter, position: [200, 300]}
      - {use: Button, name: Facebook, position: [300, 300]}
  - name: HowTo
    active: false
    components: {GUIHowTo: {guiTitle: /Title, buttonStart: Start, buttonBack: Back, nowloading: /NowLoading}}
    children:
      - {use: Button, name: Start, position: [100, 500]}
      - {use: Button, name: Back, position: [200, 500]}
  - name: Info
    active: false
    components: {GUIinfomation: {guiTitle: /Title, buttonBack: Back, buttonMossgate: Mossgate, buttonKestrel: Kestrel}}
    children:
      - {use: Button, name: Mossgate, position: [100, 700]}
      - {use: Button, name: Kestrel, position: [200, 700]}
      - {use: Button, name: Back, position: [300, 700]}
  - {name: NowLoading}
)";

// The constructor does all the work, so declaring one of these fills the config. Both store links
// are equal, so the address that MoreApp opens doesn't depend on the language, while the two home
// links differ and show which language was picked.
struct Links {
    explicit Links(Harness& h) {
        auto& c = h.engine().config();
        c.set("links.home_ja", "https://maker.test/ja/");
        c.set("links.home_en", "https://maker.test/en/");
        c.set("links.apps_ja", "https://store.test/maker");
        c.set("links.apps_en", "https://store.test/maker");
        c.set("links.partner", "https://partner.test/");
    }
};

// The title scene over a store that holds `saved` (nothing when absent).
struct TitleScene {
    // The folder stands before the harness because members are built in declaration order and `h`
    // takes its options from `folder`. Destruction runs the other way round, so the folder
    // outlives the harness that was built from it.
    SceneFolder folder{{"title", kTitle}, {"main", "objects: [{name: Room}]"}};
    Harness h;
    // An absent `saved` leaves the key out of the store altogether, which is a different case from
    // a stored 0.
    explicit TitleScene(std::optional<int> saved = {}, std::string language = "en",
                        engine::PlatformId platform = engine::PlatformId::Linux)
        : h(folder.options(language, platform)) {
        // Links and the save mark go in before the scene loads, because the title picks its button
        // at load. A mark written afterwards doesn't change what is shown, and the START test
        // below relies on that.
        Links links(h);
        if (saved) h.store().setInt("isSaved", *saved);
        h.loadAsset("title");
    }
    // Every tap reached its handler: no missing receiver, no failed handler.
    ~TitleScene() {
        // The destructor body runs while `h` is still alive, so each test that builds a TitleScene
        // ends with this check of its whole log. EXPECT rather than ASSERT lets it report every
        // error line.
        for (auto& line : h.log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    bool shows(const std::string& path) { return h.active(path); }
    std::vector<std::string> tapSounds(const std::string& path) {
        // The sounds played so far are counted before the tap, so the result holds just what this
        // tap added and earlier taps in the same test don't leak in.
        size_t mark = h.engine().soundsPlayed().size();
        h.tap(path);
        return h.soundsSince(mark);
    }
};

// Comparing a whole list with this one asks for exactly one sound named Button: silence, a second
// click or another sound all fail.
const std::vector<std::string> kClick{"Button"};

TEST(TitleScreen, OffersContinueWithArrowsOnlyWhenTheStoreSaysSaved) {
    // Only a stored 1 offers CONTINUE; an absent key, 0 and 2 all give NEW GAME. The first entry
    // spells out the pair type so that the brace lists after it can follow it.
    for (auto [saved, continues] : {std::pair{std::optional<int>{}, false}, {1, true}, {2, false}, {0, false}}) {
        TitleScene t(saved);
        SCOPED_TRACE(saved ? std::to_string(*saved) : "absent");
        EXPECT_EQ(t.shows("/Title/Continue"), continues);
        EXPECT_EQ(t.shows("/Title/NewGame"), !continues);
        EXPECT_EQ(t.shows("/Title/ArrowL"), continues);
        EXPECT_EQ(t.shows("/Title/ArrowR"), continues);
        EXPECT_FALSE(t.shows("/NowLoading"));
    }
}

TEST(TitleScreen, AHowToScreenWithoutItsComponentIsRefusedAtLoad) {
    // The replacement path names an object that does exist in the scene, so the load is refused
    // for the missing GUIHowTo component and not for a path that leads nowhere.
    hk::test::expectRejected(kTitle, "guiHowTo: /HowTo", "guiHowTo: /Info", "guiHowTo Info has no GUIHowTo");
}

TEST(TitleScreen, EitherArrowSwitchesTheOneVisibleButton) {
    // With a stored 1 the title opens on CONTINUE. ArrowL then gives NEW GAME, ArrowR gives
    // CONTINUE, and ArrowR again gives NEW GAME: the arrows toggle, and neither has a direction of
    // its own.
    TitleScene t(1);
    EXPECT_EQ(t.tapSounds("/Title/ArrowL"), kClick);
    EXPECT_TRUE(t.shows("/Title/NewGame"));
    EXPECT_FALSE(t.shows("/Title/Continue"));
    t.h.tap("/Title/ArrowR");
    EXPECT_TRUE(t.shows("/Title/Continue"));
    EXPECT_FALSE(t.shows("/Title/NewGame"));
    t.h.tap("/Title/ArrowR");
    EXPECT_TRUE(t.shows("/Title/NewGame"));
}

TEST(TitleScreen, NewGameOpensTheHowToInStartModeAndBackingOutKeepsTheSave) {
    TitleScene t(1);
    // A saved store opens on CONTINUE, so an arrow has to bring up NEW GAME before it can be
    // tapped.
    t.h.tap("/Title/ArrowL");
    EXPECT_EQ(t.tapSounds("/Title/NewGame"), kClick);
    EXPECT_FALSE(t.shows("/Title"));
    EXPECT_TRUE(t.shows("/HowTo/Start"));
    EXPECT_TRUE(t.shows("/HowTo/Back"));
    EXPECT_EQ(t.tapSounds("/HowTo/Back"), kClick);
    EXPECT_TRUE(t.shows("/Title"));
    EXPECT_FALSE(t.shows("/HowTo"));
    // Opening the how-to screen from NEW GAME must not touch the save, since the player can still
    // back out. Only START wipes it.
    EXPECT_EQ(t.h.store().getInt("isSaved"), 1);

    // From How-to, the same screen shows only its Back button.
    EXPECT_EQ(t.tapSounds("/Title/HowTo"), kClick);
    // The visit before this one showed Start, so the screen has to set its buttons anew each time
    // it opens; state left over from start mode would fail here.
    EXPECT_FALSE(t.shows("/HowTo/Start"));
    EXPECT_TRUE(t.shows("/HowTo/Back"));
    t.h.tap("/HowTo/Back");
    EXPECT_TRUE(t.shows("/Title"));
}

TEST(TitleScreen, StartWipesTheSaveButTheClearedMarkAndLoadsTheRoom) {
    TitleScene t;
    // The title has already loaded with an empty store and shows NEW GAME, so no arrow tap is
    // needed although the store says saved from here on.
    t.h.store().setInt("isSaved", 1);
    t.h.store().setInt("isCleared", 1);
    t.h.store().setText("Items", "Memo,,,,,");
    t.h.store().setText("CurrentFrame", "E");
    t.h.store().setInt("Hint3_isWatched", 1);
    // Progress is planted in memory as well as in the store, because START has to reset both: the
    // keys go from the store, and Diary_Num2 falls from 4 back to its default 0.
    Settings::isCleared = true;
    Settings::data.set("Diary_Num2", 4);
    t.h.tap("/Title/NewGame");
    EXPECT_EQ(t.tapSounds("/HowTo/Start"), kClick);
    EXPECT_TRUE(t.shows("/NowLoading"));
    EXPECT_FALSE(t.h.store().hasKey("isSaved"));
    EXPECT_FALSE(t.h.store().hasKey("Items"));
    EXPECT_FALSE(t.h.store().hasKey("CurrentFrame"));
    EXPECT_FALSE(t.h.store().hasKey("Hint3_isWatched"));
    EXPECT_EQ(t.h.store().getInt("isCleared"), 1);
    EXPECT_EQ(Settings::data.at("Diary_Num2"), 0);
    // The two runs bracket the 0.2 s delay before the room loads: after 0.15 s the title is still
    // the scene, and after 0.25 s in total the room is.
    t.h.run(0.15);
    EXPECT_EQ(t.h.engine().sceneName(), "title");
    t.h.run(0.1);
    EXPECT_EQ(t.h.engine().sceneName(), "main");
}

TEST(TitleScreen, ContinueReadsTheSavedProgressBackAndLoadsTheRoom) {
    TitleScene t(1);
    t.h.store().setInt("Diary_Num2", 3);
    // The store says 3 and memory says 0, both set after the title loaded. Memory can only reach 3
    // if CONTINUE itself reads the store again.
    Settings::data.set("Diary_Num2", 0);
    EXPECT_EQ(t.tapSounds("/Title/Continue"), kClick);
    EXPECT_TRUE(t.shows("/NowLoading"));
    EXPECT_EQ(Settings::data.at("Diary_Num2"), 3);
    t.h.run(0.25);
    EXPECT_EQ(t.h.engine().sceneName(), "main");
}

TEST(TitleScreen, LinksAndTheShareSheetFollowTheDeviceLanguage) {
    // French stands for any language without links of its own and gets the English home address.
    for (auto [language, home] : {std::pair{"en", "https://maker.test/en/"}, {"ja", "https://maker.test/ja/"},
                                  {"fr", "https://maker.test/en/"}}) {
        SCOPED_TRACE(language);
        TitleScene t({}, language);
        auto& platform = t.h.engine().platform();
        EXPECT_EQ(t.tapSounds("/Title/MoreApp"), kClick);
        EXPECT_EQ(t.tapSounds("/Title/Share"), kClick);
        ASSERT_EQ(platform.shared.size(), 1u);
        EXPECT_EQ(platform.shared[0].url, home);
        // The introduction never carries a number.
        EXPECT_EQ(platform.shared[0].text.find("No."), std::string::npos);
        EXPECT_EQ(platform.shared[0].text.find("番目"), std::string::npos);
        // These taps click and do no more that this test can see: the checks below still find one
        // share sheet and no address opened by them.
        for (const char* network : {"/Title/Line", "/Title/Twitter", "/Title/Facebook"})
            EXPECT_EQ(t.tapSounds(network), kClick) << network;

        t.h.tap("/Title/Infomation");
        EXPECT_FALSE(t.shows("/Title"));
        EXPECT_TRUE(t.shows("/Info"));
        EXPECT_EQ(t.tapSounds("/Info/Mossgate"), kClick);
        EXPECT_EQ(t.tapSounds("/Info/Kestrel"), kClick);
        // The order is that of the taps: MoreApp opens the store page, Mossgate the home page and
        // Kestrel the partner page. The home address given to Share went to the sheet and so isn't
        // listed twice.
        EXPECT_EQ(platform.openedURLs,
                  (std::vector<std::string>{"https://store.test/maker", home, "https://partner.test/"}));
        EXPECT_EQ(platform.shared.size(), 1u);
        EXPECT_EQ(t.tapSounds("/Info/Back"), kClick);
        EXPECT_TRUE(t.shows("/Title"));
        EXPECT_FALSE(t.shows("/Info"));
    }
}

TEST(TitleScreen, TheBackKeyQuitsFromTheTitleAndReturnsFromTheOtherScreens) {
    for (auto platform : {engine::PlatformId::Android, engine::PlatformId::Linux}) {
        // Only Android acts on the back key. On Linux the same presses must change nothing, so
        // each expectation below compares with this flag.
        bool acts = platform == engine::PlatformId::Android;
        SCOPED_TRACE(engine::platformName(platform));
        TitleScene t(1, "en", platform);
        // One press is a key down and a key up, followed by a frame in which the game can respond
        // before the test looks.
        auto back = [&] {
            t.h.engine().backKey(true);
            t.h.engine().backKey(false);
            t.h.frame();
        };
        for (const char* opener : {"/Title/HowTo", "/Title/Infomation"}) {
            t.h.tap(opener);
            back();
            EXPECT_EQ(t.shows("/Title"), acts) << opener;
            EXPECT_FALSE(t.h.engine().platform().quitRequested) << opener;
            // Where the key did nothing the screen is still open, so its own Back button closes
            // it. Otherwise the next round, and the last press, wouldn't start from the title.
            if (!acts) t.h.tap(std::string(opener) == "/Title/HowTo" ? "/HowTo/Back" : "/Info/Back");
        }
        EXPECT_FALSE(t.shows("/HowTo"));
        EXPECT_FALSE(t.shows("/Info"));
        // Both side screens are closed by now, so this press reaches the title itself, the one
        // place where the key asks to quit.
        back();
        EXPECT_EQ(t.h.engine().platform().quitRequested, acts);
    }
}

// The back key within the 0.2 s after START (the save already wiped) or
// CONTINUE: the room loads all the same, and nothing sits behind the overlay.
TEST(TitleScreen, TheBackKeyWhileTheRoomLoadsLetsItLoad) {
    for (const char* button : {"/HowTo/Start", "/Title/Continue"}) {
        SCOPED_TRACE(button);
        // The stored 1 makes CONTINUE tappable at once, while the START case first has to go
        // through the arrow and NEW GAME.
        TitleScene t(1, "en", engine::PlatformId::Android);
        if (std::string(button) == "/HowTo/Start") {
            t.h.tap("/Title/ArrowL");
            t.h.tap("/Title/NewGame");
        }
        t.h.tap(button);
        // After 0.1 s the 0.2 s delay is half over, so the key arrives while the load is still
        // pending. The 0.2 s run further down then carries the clock well past it.
        t.h.run(0.1);
        t.h.engine().backKey(true);
        t.h.engine().backKey(false);
        t.h.frame();
        EXPECT_FALSE(t.h.engine().platform().quitRequested);
        EXPECT_TRUE(t.shows("/NowLoading"));
        t.h.run(0.2);
        EXPECT_EQ(t.h.engine().sceneName(), "main");
        // Once there, the back key is the room's again.
        EXPECT_FALSE(hk::Singleton::changingScene());
    }
}

}  // namespace
