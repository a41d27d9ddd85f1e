// The advertising object across scenes, the app going to the background and
// back, and the video button following its placement.

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "engine/Messages.h"
#include "engine/TapArea.h"
#include "tests/support/Harness.h"

namespace {

// Closes in the same call that shows it, so whatever the manager does on closing has happened by
// the time Show returns.
struct FakeInterstitial : hk::Interstitial {
    bool loaded = true;
    int shown = 0;
    bool IsLoaded() override { return loaded; }
    void Show() override {
        ++shown;
        if (onClosed) onClosed();
    }
    void Destroy() override {}
};

struct FakeMobile : hk::MobileAds {
    int banners = 0;
    // Keeps every interstitial handed out, so a test can count the replacements and change the
    // state of the latest one.
    std::vector<std::shared_ptr<FakeInterstitial>> made;
    struct R : hk::RewardedVideo {
        void Load(const std::string&) override {}
        bool IsLoaded() override { return false; }
        void Show() override {}
    } rewarded;
    void ShowBanner(const std::string&) override { ++banners; }
    std::shared_ptr<hk::Interstitial> CreateInterstitial(const std::string&) override {
        made.push_back(std::make_shared<FakeInterstitial>());
        return made.back();
    }
    hk::RewardedVideo& Rewarded() override { return rewarded; }
};

struct FakeSecond : hk::SecondNetwork {
    int shown = 0;
    bool HasInterstitial() override { return true; }
    void Load(const std::string&, const std::string&) override {}
    void Show() override { ++shown; }
};

// Calls back with Finished inside Show, so a tap on the button has its outcome without another
// frame.
struct FakeVideo : hk::VideoAds {
    bool ready = false;
    bool IsReady(const std::string&) override { return ready; }
    void Show(const std::string&, std::function<void(hk::ShowResult)> cb) override { cb(hk::ShowResult::Finished); }
};

// The services own the three fakes through unique_ptr; the raw pointers are for looking on and
// hold until resetAdServices. A harness is local to the test body, so it is gone before the
// destructor here takes the services away.
struct Ads : ::testing::Test {
    FakeMobile* mobile = new FakeMobile;
    FakeSecond* second = new FakeSecond;
    FakeVideo* video = new FakeVideo;
    Ads() {
        hk::setAdServices(std::unique_ptr<hk::MobileAds>(mobile), std::unique_ptr<hk::SecondNetwork>(second),
                          std::unique_ptr<hk::VideoAds>(video));
    }
    ~Ads() override { hk::resetAdServices(); }
};

const char* kAds = R"(
objects:
  - name: AdManager
    components: {AdManager: {}}
    children:
      - name: loading
        components: {GUIAdLoading: {img: spinner}}
        children: [{name: spinner}]
)";

TEST_F(Ads, TheRoomCoversTheAppInTheBackgroundAndShowsTheSecondNetworkOnReturn) {
    hk::test::Harness h;
    ASSERT_TRUE(h.engine().loadSceneText(kAds, "title"));
    h.frame();
    EXPECT_EQ(mobile->banners, 1);
    EXPECT_FALSE(h.active("/AdManager/loading"));
    // On the title nothing happens.
    h.engine().focus(false);
    h.engine().focus(true);
    EXPECT_EQ(second->shown, 0);
    // The room switches the foreground interstitial on.
    ASSERT_TRUE(h.engine().loadSceneText("objects: [{name: Room}]", "main"));
    // The manager came along from the title scene: the scene loaded above has only Room, yet
    // /AdManager is still found.
    engine::send(h.obj("/AdManager"), "SetEnableInterstital2");
    h.engine().focus(false);
    EXPECT_TRUE(h.active("/AdManager/loading"));
    h.engine().focus(true);
    EXPECT_EQ(second->shown, 1);
    // The cover outlasts the return by a moment: it is still up after 0.5 s and gone after 1.1 s
    // in all.
    h.run(0.5);
    EXPECT_TRUE(h.active("/AdManager/loading"));
    h.run(0.6);
    EXPECT_FALSE(h.active("/AdManager/loading"));
    // Skipped once after a rewarded video, then shown again.
    engine::send(h.obj("/AdManager"), "SetSkipInterstatialTrue");
    h.engine().focus(false);
    h.engine().focus(true);
    // The skip is used up by one return: the count stays at 1 here and rises to 2 on the next
    // round.
    EXPECT_EQ(second->shown, 1);
    h.engine().focus(false);
    h.engine().focus(true);
    EXPECT_EQ(second->shown, 2);
}

TEST_F(Ads, AClosedInterstitialIsReplacedAndALaterCopyDestroysItself) {
    hk::test::Harness h;
    h.load(kAds);
    engine::send(h.obj("/AdManager"), "ShowInterstitial");
    EXPECT_TRUE(h.log.contains("Call ShowInterstitial() : IsLoaded->True"));
    // The first was made at the start. Show closed it at once, and the closing made the second.
    EXPECT_EQ(mobile->made.size(), 2u);  // the closed one made way for a fresh one
    // An interstitial that is not loaded must be reported as such in the log.
    mobile->made.back()->loaded = false;
    engine::send(h.obj("/AdManager"), "ShowInterstitial");
    EXPECT_TRUE(h.log.contains("Call ShowInterstitial() : IsLoaded->False"));
    ASSERT_TRUE(h.engine().loadSceneText(kAds, "title"));
    h.frame();
    h.frame();
    // The second scene brings its own AdManager. Had that copy started up fully, it would have
    // asked for a banner too and the count would be 2.
    EXPECT_EQ(mobile->banners, 1);
}

TEST_F(Ads, AVideoButtonIsPressableExactlyWhileItsPlacementIsReady) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: Watch
    components: {TapArea: {}, VideoAdButton: {zoneId: rewardedVideo}}
)");
    auto* area = h.obj("/Watch").get<engine::TapArea>();
    h.frame();
    // The area starts out enabled by the scene's plain TapArea, so it is the button that turned it
    // off while the placement was not ready; each change of readiness needs a frame to show.
    EXPECT_FALSE(area->enabled);
    video->ready = true;
    h.frame();
    EXPECT_TRUE(area->enabled);
    h.tap("/Watch");
    EXPECT_TRUE(h.log.contains("Video completed. Offer a reward to the player."));
}

}  // namespace
