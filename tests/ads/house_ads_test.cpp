// The desktop's house ads over the process's real objects (process.yaml):
// loads that take time and fail without the internet, the video that ends
// finished or, closed early, skipped, the forced outcomes, the banner's
// games, and the configuration's mistakes.

#include <gtest/gtest.h>

#include <optional>

#include "ads/AdServices.h"
#include "app/GameSetup.h"
#include "engine/Messages.h"
#include "engine/Text.h"
#include "tests/support/Harness.h"

namespace {

// Starts the real title scene with short, known times: 1 s to load, 3 s of video, 5 s for each
// game in the banner. The tests below step the clock just short of these times and then just past
// them.
struct House {
    hk::test::Harness h;
    std::optional<hk::ShowResult> result;
    explicit House(const std::string& force = "", bool reachable = true) {
        auto& c = h.engine().config();
        c.set("ads.force", force);
        c.set("ads.house.load_seconds", "1");
        c.set("ads.house.video_seconds", "3");
        c.set("ads.house.rotate_seconds", "5");
        const char* games[][3] = {{"Lighthouse", "ads/game_lighthouse.svg", "https://store.test/a"},
                                  {"Cellar", "ads/game_cellar.svg", "https://store.test/b"}};
        for (int i = 0; i < 2; ++i) {
            // Games are numbered from 1 in the configuration, so index 0 fills ads.house.games.1.
            std::string key = "ads.house.games." + std::to_string(i + 1) + ".";
            c.set(key + "name_en", games[i][0]);
            c.set(key + "picture", games[i][1]);
            c.set(key + "link", games[i][2]);
        }
        h.engine().platform().internetReachable = reachable;
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed start
        // is noted and the test runs on.
        EXPECT_TRUE(hk::startScene(h.engine(), "title"));
        h.frame();
    }
    std::string bannerTitle() { return h.obj("/HouseAds/Banner/title").get<engine::Text>()->text; }
    void showVideo() {
        // The callback writes into this House, so the object must outlive the video it shows.
        hk::videoAds().Show("rewardedVideo", [this](hk::ShowResult r) { result = r; });
    }
};

TEST(HouseAds, AdsLoadAfterTheirTimeAndNotWithoutTheInternet) {
    for (bool reachable : {true, false}) {
        House a("", reachable);
        // With the frame of the constructor this is still under the 1 s of loading, so nothing is
        // ready on either run; the next 0.2 s go past it.
        a.h.run(0.9);
        EXPECT_FALSE(a.h.active("/HouseAds/Banner"));
        EXPECT_FALSE(hk::videoAds().IsReady("rewardedVideo"));
        a.h.run(0.2);
        EXPECT_EQ(a.h.active("/HouseAds/Banner"), reachable);
        EXPECT_EQ(hk::videoAds().IsReady("rewardedVideo"), reachable);
        engine::send(a.h.obj("/AdManager"), "ShowInterstitial");
        EXPECT_TRUE(a.h.log.contains(reachable ? "IsLoaded->True" : "IsLoaded->False")) << reachable;
        EXPECT_EQ(a.h.active("/HouseAds/Interstitial"), reachable);
        if (!reachable) {
            a.showVideo();
            a.h.frame();
            // An empty optional differs from every result, so this also proves that the callback
            // was called.
            EXPECT_EQ(a.result, hk::ShowResult::Failed);
        }
    }
}

TEST(HouseAds, TheBannerShowsTheGamesInTurnAndOpensTheirPages) {
    House a;
    a.h.run(1.1);
    EXPECT_EQ(a.bannerTitle(), "Lighthouse");
    a.h.tap("/HouseAds/Banner");
    // The first game came up at about 1 s, so its 5 s end at about 6 s; the clock now stands at
    // 6.1 s, within the second game's turn.
    a.h.run(5);
    EXPECT_EQ(a.bannerTitle(), "Cellar");
    a.h.tap("/HouseAds/Banner");
    // The order of the addresses shows that each tap opened the page of the game on view at that
    // moment.
    EXPECT_EQ(a.h.engine().platform().openedURLs,
              (std::vector<std::string>{"https://store.test/a", "https://store.test/b"}));
}

// Played to its end: finished; closed early by the player: skipped. Either
// way the app was away while it played, and the next video loads after.
TEST(HouseAds, TheVideoEndsFinishedOrClosedEarlySkipped) {
    for (bool closeEarly : {false, true}) {
        House a;
        a.h.run(1.1);
        a.showVideo();
        EXPECT_TRUE(a.h.active("/HouseAds/Video"));
        EXPECT_TRUE(a.h.active("/HouseAds/Video/Close"));
        EXPECT_EQ(a.h.obj("/HouseAds/Video/ring/seconds").get<engine::Text>()->text, "3");
        // The placement counts as used from the moment its video starts, and is ready again after
        // a new load.
        EXPECT_FALSE(hk::videoAds().IsReady("rewardedVideo"));
        a.h.run(1);
        EXPECT_EQ(a.h.obj("/HouseAds/Video/ring/seconds").get<engine::Text>()->text, "2");
        if (closeEarly) a.h.tap("/HouseAds/Video/Close");
        // Closing needs just a few frames to report. Otherwise 1 s has been played, and 2.1 s more
        // pass the end at 3 s.
        a.h.run(closeEarly ? 0.05 : 2.1);
        EXPECT_FALSE(a.h.active("/HouseAds/Video"));
        EXPECT_EQ(a.result, closeEarly ? hk::ShowResult::Skipped : hk::ShowResult::Finished);
        EXPECT_TRUE(a.h.log.contains(closeEarly ? "House ads: video closed early." : "House ads: video finished."));
        // Loading again takes the same 1 s as the first time.
        a.h.run(1.1);
        EXPECT_TRUE(hk::videoAds().IsReady("rewardedVideo"));
    }
}

// Each case looks for the result 0.1 s before its time and again at it. For skip that is none at
// 0.95 s and Skipped at 1.05 s; for finish, none at 2.95 s and Finished at 3.05 s.
TEST(HouseAds, AForcedOutcomeDecidesEveryVideo) {
    struct Case {
        const char* force;
        double after;  // seconds from the show to the result
        hk::ShowResult result;
        bool closable;
    } cases[] = {
        {"fail", 0.02, hk::ShowResult::Failed, false},
        {"skip", 1.05, hk::ShowResult::Skipped, true},
        {"finish", 3.05, hk::ShowResult::Finished, false},
    };
    for (const Case& c : cases) {
        House a(c.force);
        a.h.run(1.1);
        // Forcing a failure keeps the banner from loading as well, not just the video.
        EXPECT_EQ(a.h.active("/HouseAds/Banner"), std::string(c.force) != "fail") << c.force;
        a.showVideo();
        // A failure comes almost at once: 0.02 - 0.1 would be a negative time to run, so there is
        // no earlier moment to look at.
        if (c.result != hk::ShowResult::Failed) {
            EXPECT_EQ(a.h.active("/HouseAds/Video/Close"), c.closable) << c.force;
            a.h.run(c.after - 0.1);
            EXPECT_FALSE(a.result) << c.force;
        }
        a.h.run(0.1);
        EXPECT_EQ(a.result, c.result) << c.force;
    }
}

TEST(HouseAds, MistakesInTheConfigurationAreNamedAndLeftOut) {
    hk::test::Harness h;
    auto& c = h.engine().config();
    c.set("ads.force", "sometimes");
    // With no loading time the banner is up within the 0.1 s run below.
    c.set("ads.house.load_seconds", "0");
    c.set("ads.house.games.1.name_en", "Nowhere");
    c.set("ads.house.games.1.picture", "ads/missing.svg");
    c.set("ads.house.games.1.link", "https://store.test/x");
    c.set("ads.house.games.2.name_en", "Linkless");
    c.set("ads.house.games.2.picture", "ads/game_cellar.svg");
    c.set("ads.house.games.3.name_en", "Fine");
    c.set("ads.house.games.3.picture", "ads/game_theatre.svg");
    c.set("ads.house.games.3.link", "https://store.test/fine");
    ASSERT_TRUE(hk::startScene(h.engine(), "title"));
    h.run(0.1);
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "ads.force 'sometimes' is none of fail, skip, finish, offline"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "ads.house.games.1.picture: no picture 'ads/missing.svg'"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "ads.house.games.2.link are both needed; game 2"));
    // Game 1 lacks its picture file and game 2 its link, so the third is the first one fit to
    // show. A bad entry must not stop those after it.
    EXPECT_EQ(h.obj("/HouseAds/Banner/title").get<engine::Text>()->text, "Fine");
}

}  // namespace
