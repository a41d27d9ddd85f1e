// Scene flow: the spinner, the kept object, and the room's back key.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/Messages.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"
#include "tests/support/Spy.h"

namespace {

using Scenes = hk::test::SceneFolder;

// A timer or the back key leads from one scene to the next, and the tests follow it through the
// scene name, the log and the calls that Spy records. For the room, the frame after the key shows
// NowLoading, plays the button sound and calls AdManager; the title loads a short wait later. The
// first two tests write their own small scenes, while the last starts the game's scenes through
// startScene and checks that the kept objects exist and survive the change.
const char* kRoom = R"(
objects:
  - {name: Keep, components: {Singleton: {}}}
  - name: AdManager
    components: {Spy: {}}
  - name: Sounds
    components: {SoundManager: {}}
    children: [{name: Button, components: {SoundSource: {}}}]
  - name: GameManager
    components: {GameManager: {guiCommon: /GUICommon, nowloading: /NowLoading}}
  - {name: GUICommon, active: false}
  - {name: NowLoading}
)";

TEST(SceneFlow, TheSpinnerTurnsADegreeAFrameAndLoadsTheTitleAfterFiveSeconds) {
    Scenes s({{"loading", "objects: [{name: Spinner, components: {RotationLoading: {}}}]"},
              {"title", "objects: [{name: Title}]"}});
    hk::test::HarnessOptions o;
    o.assets = s.dir;
    hk::test::Harness h(o);
    h.loadAsset("loading");
    h.run(1);  // 61 frames in all since the load: started on the first
    // The angle falls by one degree a frame and reads within a full circle, so 61 frames from 0
    // give 299.
    EXPECT_NEAR(h.obj("/Spinner").worldRotation(), 360 - 61, 1e-3);
    // This makes 4.9 s in all, just short of the five; the next 0.2 s passes them.
    h.run(3.9);
    EXPECT_EQ(h.engine().sceneName(), "loading");
    h.run(0.2);
    EXPECT_EQ(h.engine().sceneName(), "title");
}

TEST(SceneFlow, TheBackKeyLeavesTheRoomOnlyOnAndroid) {
    // The Windows editor answers the back key as Android does; the other two platforms ignore it.
    for (auto [platform, leaves] : {std::pair{engine::PlatformId::Android, true},
                                    {engine::PlatformId::WindowsEditor, true},
                                    {engine::PlatformId::Linux, false},
                                    {engine::PlatformId::IPhone, false}}) {
        Scenes s({{"main", kRoom}, {"title", "objects: [{name: Title}]"}});
        hk::test::HarnessOptions o;
        o.assets = s.dir;
        o.platform = platform;
        hk::test::Harness h(o);
        // The list outlives each round, and loading the room already adds a call, so it is emptied
        // before the load.
        hk::test::Spy::calls.clear();
        h.loadAsset("main");
        EXPECT_TRUE(h.active("/GUICommon"));
        EXPECT_FALSE(h.active("/NowLoading"));
        size_t mark = h.engine().soundsPlayed().size();
        h.engine().backKey(true);
        h.engine().backKey(false);
        h.frame();
        EXPECT_EQ(h.active("/NowLoading"), leaves) << engine::platformName(platform);
        EXPECT_EQ(h.soundsSince(mark).size(), leaves ? 1u : 0u);
        // Long enough for the title to load where the key works, and for a wrong move to show
        // where it does not.
        h.run(0.25);
        EXPECT_EQ(h.engine().sceneName(), leaves ? "title" : "main");
        // Entering the room makes the first call on each platform; leaving adds the other two,
        // disabling before showing.
        std::vector<std::string> expected{"AdManager:SetEnableInterstital2"};
        if (leaves) expected = {"AdManager:SetEnableInterstital2", "AdManager:SetDisableInterstital2",
                                "AdManager:ShowInterstitial"};
        EXPECT_EQ(hk::test::Spy::calls, expected);
        // The kept object came along and said hello once.
        EXPECT_EQ(h.log.count("Singleton START."), 1u);
    }
}

}  // namespace

// The game started straight in a later scene (as play scripts and --scene
// do) runs with the same kept objects as one that came through the loading
// scene: the room's back key leaves it, and the title's links have addresses.
TEST(SceneFlow, ADirectStartMakesTheProcesssKeptObjectsFirst) {
    for (const char* scene : {"title", "main", "ed"}) {
        hk::test::HarnessOptions o;
        o.platform = engine::PlatformId::Android;
        hk::test::Harness h(o);
        ASSERT_TRUE(hk::startScene(h.engine(), scene)) << scene;
        h.frame();
        for (const char* kept : {"/Settings", "/Singleton", "/AdManager", "/AdManagerReward", "/SNSManager_"}) {
            ASSERT_NE(h.engine().scene().findPath(kept), nullptr) << scene << kept;
            // Being present is not enough: an object that is not kept would be lost at the next
            // change of scene.
            EXPECT_TRUE(h.engine().scene().isKept(h.obj(kept))) << scene << kept;
        }
        EXPECT_EQ(h.log.count("Singleton START."), 1u) << scene;
        // The empty text matches any message, so this demands that no error was logged at all.
        EXPECT_FALSE(h.log.contains(engine::LogLevel::Error, "")) << scene;
    }
    hk::test::HarnessOptions o;
    o.platform = engine::PlatformId::Android;
    hk::test::Harness h(o);
    // Set before the start, so that the address is there when the kept objects are made.
    h.engine().config().set("links.apps_en", "https://store.test/maker");
    ASSERT_TRUE(hk::startScene(h.engine(), "main"));
    h.frame();
    h.engine().backKey(true);
    h.engine().backKey(false);
    h.run(0.3);
    EXPECT_EQ(h.engine().sceneName(), "title");
    EXPECT_FALSE(h.log.contains(engine::LogLevel::Error, ""));
    // The title was reached from a start in the room, so the page opens only if what the link
    // needs was made at that start and came along.
    h.tap("/Screen/GUITitle/MoreApp");
    EXPECT_EQ(h.engine().platform().openedURLs, std::vector<std::string>{"https://store.test/maker"});
}
