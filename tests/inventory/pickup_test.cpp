// Pickups and the pictures that follow flags: taking an item once, the ways
// on after it, and what a restart finds.

#include <gtest/gtest.h>

#include "inventory/ShowItem.h"
#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"
#include "tests/support/Spy.h"

namespace {

using hk::Settings;
using hk::test::slotNames;

// Built once for the whole file. Each test loads this same text into a harness of its own, so what
// one test does to the loaded objects does not change the scene the next one starts from.
const std::string kRoom = hk::test::inventoryScene(hk::test::fixtureText("pickups.yaml"));

const std::string kN = "/Frames/room/N/";

// Shows a frame afresh without a way in or out, and so without a move sound. The frame is already
// on screen when this is called, so it has to go off first: pickups and pictures look at their
// flags when their frame is shown, not while it stays up.
void revisit(hk::test::Harness& h, const std::string& frame) {
    h.obj(frame).setActive(false);
    h.obj(frame).setActive(true);
}

TEST(Pickups, TheFirstTapTakesTheItemAndSavesTheBar) {
    // The store has to be a persistent one, because the restart further down must find what this
    // tap saved.
    hk::test::Harness h(hk::test::persistent());
    h.load(kRoom);
    hk::test::Spy::calls.clear();
    // Counts the sounds played so far, so that the comparison below sees only those of the tap.
    size_t mark = h.engine().soundsPlayed().size();
    h.tap(kN + "Mirror");
    EXPECT_EQ(h.soundsSince(mark), (std::vector<std::string>{"Get", "ItemSelect"}));
    EXPECT_FALSE(h.active(kN + "Mirror/pic"));
    EXPECT_EQ(slotNames(), "Mirror,,,,,");
    EXPECT_TRUE(h.active("/GUI/ItemManager/ItemDetail"));
    EXPECT_TRUE(hk::test::Spy::calls.empty());  // the pickup's view does not close hints
    // Taking sets isvMirror to 0, and the value has to be in the store as well as in the live
    // settings, or the mirror would come back after a restart.
    EXPECT_EQ(Settings::data.at("isvMirror"), 0);
    EXPECT_EQ(h.store().getInt("isvMirror"), 0);
    EXPECT_EQ(h.store().getText("Items"), "Mirror,,,,,");

    // The picture must stay away on both paths: showing the frame again works from the live
    // settings, the restart from what was stored. The memo, still there, shows that only the taken
    // item is gone.
    revisit(h, "/Frames/room/N");
    EXPECT_FALSE(h.active(kN + "Mirror/pic"));
    h.restart(kRoom);
    EXPECT_FALSE(h.active(kN + "Mirror/pic"));
    EXPECT_TRUE(h.active(kN + "Memo/pic"));
    EXPECT_EQ(slotNames(), "Mirror,,,,,");
}

TEST(Pickups, TheWaysOnAfterTheTaking) {
    struct Case {
        const char* hotspot;
        const char* afterFirst;  // the frame shown after the taking tap
        std::vector<std::string> firstSounds;
        const char* afterSecond;  // after a later tap back in N
        std::vector<std::string> secondSounds;
    } cases[] = {
        {"Mirror", "N", {"Get", "ItemSelect"}, "N", {}},
        {"Memo", "E", {"Get", "ItemSelect", "Move"}, "N", {}},  // sync, but no way on afterwards
        {"Heart", "N", {"Get", "ItemSelect"}, "E", {"Move"}},   // the cat never moves when taking
    };
    for (const Case& c : cases) {
        // A new harness for each case, so that no item, flag or frame of the case before is left
        // over.
        hk::test::Harness h;
        h.load(kRoom);
        size_t mark = h.engine().soundsPlayed().size();
        h.tap(kN + c.hotspot);
        // Only E is looked at: N here means that E is not on screen.
        EXPECT_EQ(h.active("/Frames/room/E") ? "E" : "N", std::string(c.afterFirst)) << c.hotspot;
        EXPECT_EQ(h.soundsSince(mark), c.firstSounds) << c.hotspot;
        EXPECT_TRUE(h.active("/GUI/ItemManager/ItemDetail")) << c.hotspot;  // open over the new frame too
        // Goes back to N by hand for the second tap. Memo has moved to E by now; for Mirror and
        // Heart the room is still in N. Heart then shows the difference: its first tap takes and
        // stays, its second plays only Move and ends in E.
        h.obj("/Frames/room/E").setActive(false);
        h.obj("/Frames/room/N").setActive(true);
        mark = h.engine().soundsPlayed().size();
        h.tap(kN + c.hotspot);
        EXPECT_EQ(h.active("/Frames/room/E") ? "E" : "N", std::string(c.afterSecond)) << c.hotspot;
        EXPECT_EQ(h.soundsSince(mark), c.secondSounds) << c.hotspot;
    }
}

TEST(Pickups, AnItemBehindRequirementsShowsOnlyOnTheNextVisitAfterThey) {
    hk::test::Harness h;
    h.load(kRoom);
    // The first requirement fails, so the absent isFire is never read.
    EXPECT_FALSE(h.active(kN + "Key/pic"));
    EXPECT_FALSE(h.log.contains(engine::LogLevel::Error, "isFire"));
    h.tap(kN + "Key");
    // Five commas part six slots, so this is an empty bar.
    EXPECT_EQ(slotNames(), ",,,,,");
    Settings::data.set("Diary_isCleared", 1);
    Settings::data.set("isFire", 1);
    // Both flags hold by now, but the picture was hidden when the frame was last shown, and a tap
    // on a hidden pickup takes nothing.
    h.tap(kN + "Key");  // still hidden while the frame stays on screen
    EXPECT_EQ(slotNames(), ",,,,,");
    revisit(h, "/Frames/room/N");
    EXPECT_TRUE(h.active(kN + "Key/pic"));
    h.tap(kN + "Key");
    // Two commas come before the name: the item goes to the third slot although it is the first
    // one taken, so slots are not filled from the left.
    EXPECT_EQ(slotNames(), ",,KeyDoor,,,");
    EXPECT_EQ(Settings::data.at("isvKeyDoor"), 0);
    revisit(h, "/Frames/room/N");
    EXPECT_FALSE(h.active(kN + "Key/pic"));
}

TEST(Pickups, PicturesFollowEveryRequirementWhenTheirFrameIsShown) {
    struct Case {
        int heart, mirror;
        // Picture a needs both flags at 1 and b is its exact opposite: with heart 1 and mirror 0,
        // a is hidden and b is shown.
        bool a, b;
    } cases[] = {{0, 0, false, true}, {1, 0, false, true}, {0, 1, false, true}, {1, 1, true, false}};
    for (const Case& c : cases) {
        hk::test::Harness h;
        h.load(kRoom);
        Settings::data.set("issHeart", c.heart);
        Settings::data.set("issMirror", c.mirror);
        // The flags were set after the room was loaded, so the pictures follow them only once the
        // frame is shown again.
        revisit(h, "/Frames/room/N");
        EXPECT_EQ(h.active(kN + "Looks/a"), c.a) << c.heart << c.mirror;
        EXPECT_EQ(h.active(kN + "Looks/b"), c.b) << c.heart << c.mirror;
        EXPECT_TRUE(h.active(kN + "Looks/c"));   // no list: always shown
        EXPECT_FALSE(h.active(kN + "Looks/d"));  // no list: always hidden
    }
}

TEST(Pickups, ConditionalPicturesReadEveryFlagOfTheirList) {
    hk::test::Harness h;
    h.load(kRoom);
    Settings::data.set("issHeart", 0);
    auto& show = *h.obj(kN + "Looks/show").get<hk::ShowItem>();
    // The list is changed in the component itself, through the reference. Nothing has set isFire,
    // so reading it throws; the Key pickup, by contrast, stops at its first failing requirement.
    show.requirement.push_back({"isFire", 1});
    EXPECT_THROW(show.IsShow(), hk::KeyNotFound);  // although the first already failed
}

TEST(Pickups, APickupWithoutItsPictureOrItsWayIsASceneError) {
    // The old text runs on into the Memo entry to pick out the children line just before it, so it
    // depends on the order and indentation of the fixture.
    hk::test::expectRejected(kRoom, "children: [{name: pic}]\n              - name: Memo", "\n              - name: Memo",
                             "a pickup needs a child");
    hk::test::expectRejected(kRoom, "sync: true, nextFrame: ../../E,", "sync: true,",
                             "a pickup that moves needs nextFrame");
}

}  // namespace
