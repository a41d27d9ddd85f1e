// The screws: only the driver takes them out, each for good; the last one
// takes the driver when the manager is set to; the pictures after a visit
// and a restart; a stray screw, which changes nothing; and the layout checks at load.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "room/ScrewManager.h"
#include "state/Settings.h"
#include "tests/room/LocksRoom.h"

namespace {

using hk::Settings;

// The first four tests tap the screws s0 to s3 in a LocksRoom and compare up to three records of
// the same fact: the pictures shown, the live flags in Settings::data and the values in the store.
// A flag is 1 while its screw is in and 0 once it is out. A tap counts only while the driver is
// the selected item. The last test edits the scene text instead and expects the load to refuse it.
const std::string kScrews = "screws/s";

// Digit i stands for screw i, so "1011" means that only s1 is out.
std::string screwsShown(hk::test::LocksRoom& r) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += r.shown(kScrews + std::to_string(i)) ? "1" : "0";
    return out;
}

TEST(Screws, WithoutTheDriverATapDoesNothing) {
    // The driver is in the bar in both rounds, first with nothing selected and then with another
    // item: holding it is not enough.
    for (const char* selected : {"", "Mirror"}) {
        hk::test::LocksRoom r;
        r.give("ScrewDriver");
        if (*selected) r.select(selected);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(r.tap(kScrews + std::to_string(i)).empty()) << selected << i;
        EXPECT_EQ(screwsShown(r), "1111") << selected;
        EXPECT_EQ(Settings::data.at("isvScrew0"), 1) << selected;
    }
}

TEST(Screws, TheDriverTakesThemOutOneByOneAndTheLastTakesTheDriverWhenSetTo) {
    for (bool driverHide : {true, false}) {
        hk::test::LocksRoom r;
        r.h->obj("/Frames/room/N/screws").get<hk::ScrewManager>()->isDriverHide = driverHide;
        r.select("ScrewDriver");
        // From 1111, taking out s2 leaves 1101, then s0 0101, s3 0100 and s1 0000. The last screw
        // here is s1, so the end depends on all four being out and not on the highest number being
        // tapped.
        const std::string order = "2031";
        const char* shownAfter[] = {"1101", "0101", "0100", "0000"};
        for (size_t k = 0; k < order.size(); ++k) {
            std::string i(1, order[k]);
            EXPECT_EQ(r.tap(kScrews + i), std::vector<std::string>{"Screw"}) << i;
            EXPECT_EQ(screwsShown(r), shownAfter[k]) << i;
            EXPECT_EQ(r.stored("isvScrew" + i), 0) << i;
            bool last = k + 1 == order.size();
            // With driverHide false this flag stays 0 even when all four screws are out, and the
            // driver stays in the bar.
            EXPECT_EQ(Settings::data.at("Screw_isAllDetached"), last && driverHide ? 1 : 0) << i << driverHide;
            EXPECT_EQ(r.held("ScrewDriver"), !(last && driverHide)) << i << driverHide;
        }
        EXPECT_EQ(r.stored("Screw_isAllDetached"), driverHide ? 1 : 0);
        // The bar is saved as six fields joined by five commas; an empty bar is the commas alone.
        EXPECT_EQ(r.h->store().getText("Items"), driverHide ? ",,,,," : "ScrewDriver,,,,,");
    }
}

TEST(Screws, ARemovedScrewNeverComesBackAndARestartShowsTheFlags) {
    hk::test::LocksRoom r;
    r.select("ScrewDriver");
    r.tap(kScrews + "1");
    r.tap(kScrews + "1");  // it is gone: the tap finds nothing
    EXPECT_EQ(r.h->store().getInt("isvScrew3"), 1);
    r.h->tap("/Frames/room/N/Door");  // away, and back
    r.backToN();
    EXPECT_EQ(screwsShown(r), "1011");
    r.tap(kScrews + "3");
    // No change of view comes between the tap on s3 and the restart, so the tap itself must have
    // saved the flag.
    r.restart();
    EXPECT_EQ(screwsShown(r), "1010");
    EXPECT_EQ(Settings::data.at("Screw_isAllDetached"), 0);
}

TEST(Screws, AStrayScrewIsLoggedAndChangesNothing) {
    hk::test::LocksRoom r;
    r.select("ScrewDriver");
    size_t saves = r.h->log.count("Settings Save.");
    size_t mark = r.h->engine().soundsPlayed().size();
    // The message goes straight to the manager and names the door, which is not in its list of
    // screws.
    engine::send(r.h->obj("/Frames/room/N/screws"), "OnScrewTapped", r.h->obj("/Frames/room/N/Door").ref());
    EXPECT_TRUE(r.h->log.contains(engine::LogLevel::Error, "Error!! Screw can't get!!!"));
    EXPECT_TRUE(r.h->soundsSince(mark).empty());
    EXPECT_EQ(r.h->log.count("Settings Save."), saves);
    EXPECT_TRUE(r.shown("Door"));
    // A failed search taken for index 0 would remove s0, so its live and saved flags are both
    // checked.
    EXPECT_EQ(Settings::data.at("isvScrew0"), 1);
    EXPECT_EQ(r.stored("isvScrew0"), 1);
    EXPECT_EQ(screwsShown(r), "1111");
}

TEST(Screws, ALayoutWhereATapCouldNotReachItsScrewIsRejected) {
    const std::string scene = hk::test::inventoryScene(hk::test::locksRoom());
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"screws: [s0, s1, s2, s3]", "screws: [s0, s1, s2]", "s3: its ScrewManager does not list this screw"},
        {"screws: [s0, s1, s2, s3]", "screws: [s0, s1, s2, s3, s1]", "screws: screw 4 is listed twice"},
        {"screws: [s0, s1, s2, s3]", "screws: [s0, s1, s2, s3, ../hole]", "screws: screw 4 is not a child of screws"},
        {"{name: s2, position: [500, 600], components: {TapArea: {}, Screw: {}}}",
         "{name: s2, position: [500, 600], components: {TapArea: {}}}", "screws: screw 2 has no Screw"},
        {"  - {name: hole}\n", "  - {name: hole, components: {Screw: {}}}\n", "hole: a screw stands under its ScrewManager"},
    };
    for (const Case& c : cases) hk::test::expectRejected(scene, c.from, c.to, c.message);
}

}  // namespace
