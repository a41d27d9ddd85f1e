// The safe hole: the Hammer opens it, the open hole takes the IronBall, any
// other tap does nothing at all; the picture follows the flag; and without
// its flag the spot stays inert.

#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/room/LocksRoom.h"

namespace {

using hk::Settings;

TEST(SafeHole, EachTapByTheHoleAndTheSelectedItem) {
    struct Case {
        int open;              // "isvHole" before the tap
        const char* selected;  // nullptr: nothing selected
        std::vector<std::string> sounds;
        int openAfter;
        int ballIn;  // "issIronBall" as saved; -1 when never written
        bool spent;  // the selected item is gone from the bar
    } cases[] = {
        {0, nullptr, {}, 0, -1, false},
        {0, "IronBall", {}, 0, -1, false},  // the ball before the hole: nothing, not even a sound
        {0, "Mirror", {}, 0, -1, false},
        {0, "Hammer", {"Slash"}, 1, -1, true},
        {1, "Hammer", {}, 1, -1, false},  // the hammer at the open hole: nothing
        {1, nullptr, {}, 1, -1, false},
        {1, "IronBall", {"Fall"}, 1, 1, true},
    };
    for (const Case& c : cases) {
        hk::test::LocksRoom r;
        Settings::data.set("isvHole", c.open);
        r.backToN();
        ASSERT_EQ(r.shown("hole"), c.open == 1);
        if (c.selected) r.select(c.selected);
        std::string at = std::to_string(c.open) + (c.selected ? c.selected : "-");
        EXPECT_EQ(r.tap("SafeHole"), c.sounds) << at;
        EXPECT_EQ(r.frame(), "N") << at;
        EXPECT_EQ(Settings::data.at("isvHole"), c.openAfter) << at;
        EXPECT_EQ(r.shown("hole"), c.openAfter == 1) << at;
        EXPECT_EQ(r.stored("issIronBall"), c.ballIn) << at;
        if (c.selected) {
            EXPECT_EQ(r.held(c.selected), !c.spent) << at;
        }
        if (c.spent) {
            EXPECT_EQ(r.stored("isvHole"), c.openAfter) << at;  // saved in the same tap
        }
    }
}

TEST(SafeHole, TheOpenedHoleShowsAfterARestart) {
    hk::test::LocksRoom r;
    EXPECT_FALSE(r.shown("hole"));
    r.select("Hammer");
    r.tap("SafeHole");
    r.restart();
    EXPECT_TRUE(r.shown("hole"));
    r.select("IronBall");
    EXPECT_EQ(r.tap("SafeHole"), std::vector<std::string>{"Fall"});
}

TEST(SafeHole, WithoutItsFlagTheSpotNeitherSetsItsPictureNorTakesAnItem) {
    std::string room = hk::test::locksRoom();
    const std::string creator = "      - {name: hole, components: {SetVariable: {_variable: isvHole, onlyWhenAbsent: true}}}\n";
    room.erase(room.find(creator), creator.size());
    hk::test::LocksRoom r(room);
    ASSERT_FALSE(Settings::data.contains("isvHole"));
    EXPECT_TRUE(r.shown("hole"));  // as the scene has it
    r.select("Hammer");
    EXPECT_TRUE(r.tap("SafeHole").empty());
    EXPECT_TRUE(r.held("Hammer"));
    EXPECT_FALSE(Settings::data.contains("isvHole"));
}

}  // namespace
