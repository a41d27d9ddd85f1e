// Scene flow: the spinner, the kept object, and the room's back key.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"
#include "tests/support/Spy.h"

namespace {

using Scenes = hk::test::SceneFolder;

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
    EXPECT_NEAR(h.obj("/Spinner").worldRotation(), 360 - 61, 1e-3);
    h.run(3.9);
    EXPECT_EQ(h.engine().sceneName(), "loading");
    h.run(0.2);
    EXPECT_EQ(h.engine().sceneName(), "title");
}

TEST(SceneFlow, TheBackKeyLeavesTheRoomOnlyOnAndroid) {
    for (auto [platform, leaves] : {std::pair{engine::PlatformId::Android, true},
                                    {engine::PlatformId::WindowsEditor, true},
                                    {engine::PlatformId::Linux, false},
                                    {engine::PlatformId::IPhone, false}}) {
        Scenes s({{"main", kRoom}, {"title", "objects: [{name: Title}]"}});
        hk::test::HarnessOptions o;
        o.assets = s.dir;
        o.platform = platform;
        hk::test::Harness h(o);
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
        h.run(0.25);
        EXPECT_EQ(h.engine().sceneName(), leaves ? "title" : "main");
        std::vector<std::string> expected{"AdManager:SetEnableInterstital2"};
        if (leaves) expected = {"AdManager:SetEnableInterstital2", "AdManager:SetDisableInterstital2",
                                "AdManager:ShowInterstitial"};
        EXPECT_EQ(hk::test::Spy::calls, expected);
        // The kept object came along and said hello once.
        EXPECT_EQ(h.log.count("Singleton START."), 1u);
    }
}

}  // namespace
