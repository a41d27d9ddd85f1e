// Key holes: locked taps, the unlocking tap that spends the key and stays,
// the moves after it, what a restart shows, and the exit door's variant that
// leads elsewhere once its puzzle is cleared.

#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/room/LocksRoom.h"

namespace {

using hk::Settings;
using Sounds = std::vector<std::string>;

// Having the key is not enough; it has to be the selected item. The refused tap must leave the
// flag, the pictures, the frame and the inventory as they were.
TEST(KeyHole, WithoutItsKeySelectedATapOnlySoundsLocked) {
    struct Case {
        const char* why;
        const char* give;    // held, not selected
        const char* select;  // held and selected
    } cases[] = {
        {"nothing held", nullptr, nullptr},
        {"the key held, not selected", "KeyD1", nullptr},
        {"another item selected", "KeyD1", "Mirror"},
    };
    for (const Case& c : cases) {
        // A new room for each case, so no held or selected item carries over.
        hk::test::LocksRoom r;
        if (c.give) r.give(c.give);
        if (c.select) r.select(c.select);
        EXPECT_EQ(r.tap("Drawer"), Sounds{"NC"}) << c.why;
        EXPECT_EQ(r.frame(), "N") << c.why;
        EXPECT_EQ(Settings::data.at("KeyD1_isUnlocked"), 0) << c.why;
        EXPECT_TRUE(r.shown("Drawer/locked")) << c.why;
        EXPECT_FALSE(r.shown("Drawer/unlocked")) << c.why;
        EXPECT_EQ(r.held("KeyD1"), c.give != nullptr) << c.why;
    }
}

// The unlocking tap and the first move are two separate taps: the first plays KeyOpen and stays in
// N, and only the next one leads to E.
TEST(KeyHole, TheKeyUnlocksAndStaysThenEveryTapMovesAlsoAfterARestart) {
    hk::test::LocksRoom r;
    r.select("KeyD1");
    EXPECT_EQ(r.tap("Drawer"), Sounds{"KeyOpen"});
    EXPECT_EQ(r.frame(), "N");
    EXPECT_FALSE(r.shown("Drawer/locked"));
    EXPECT_TRUE(r.shown("Drawer/unlocked"));
    EXPECT_FALSE(r.held("KeyD1"));
    EXPECT_EQ(r.stored("KeyD1_isUnlocked"), 1);
    // Five commas with nothing between them mean that no slot holds an item.
    EXPECT_EQ(r.h->store().getText("Items"), ",,,,,");  // the spent key is saved as gone

    EXPECT_EQ(r.tap("Drawer"), Sounds{"Move"});
    EXPECT_EQ(r.frame(), "E");

    r.restart();  // resumes in E
    // The restart keeps the store, so showing N again has to set the pictures from the saved flag,
    // with no key in hand.
    r.backToN();
    EXPECT_FALSE(r.shown("Drawer/locked"));
    EXPECT_TRUE(r.shown("Drawer/unlocked"));
    EXPECT_EQ(r.tap("Drawer"), Sounds{"Move"});
    EXPECT_EQ(r.frame(), "E");
}

TEST(KeyHoleQDoor, UnlocksLikeAKeyHoleThenLeadsOnByItsPuzzle) {
    struct Case {
        int cleared;
        const char* to;
        Sounds sounds;
        // Only the way through the cleared door writes this flag; the other leaves the store
        // without it, which stored() reports as -1.
        int detached;  // as saved; -1 when never written
    } cases[] = {
        {0, "E", {"Move"}, -1},
        {1, "W", {}, 1},
    };
    for (const Case& c : cases) {
        hk::test::LocksRoom r;
        r.give("KeyDoor");
        EXPECT_EQ(r.tap("DoorLock"), Sounds{"NC"});
        r.select("KeyDoor");
        EXPECT_EQ(r.tap("DoorLock"), Sounds{"KeyOpen"});
        EXPECT_EQ(r.frame(), "N");
        EXPECT_FALSE(r.held("KeyDoor"));
        EXPECT_EQ(r.stored("KeyDoor_isUnlocked"), 1);

        // Set after the unlocking, so the way is chosen at the moment of the tap and not when the
        // lock opens.
        Settings::data.set("KeyDoor_isCleared", c.cleared);
        EXPECT_EQ(r.tap("DoorLock"), c.sounds) << c.cleared;
        EXPECT_EQ(r.frame(), c.to) << c.cleared;
        EXPECT_EQ(r.stored("KeyDoor_isDetached"), c.detached) << c.cleared;
    }
}

TEST(KeyHole, SceneDataWithoutTheKeyOrTheClearedWayIsRejected) {
    const std::string scene = hk::test::inventoryScene(hk::test::locksRoom());
    // Replaces the whole line with a bare line break, so the field is absent and not just empty.
    hk::test::expectRejected(scene, "key: /GUI/ItemManager/Items/KeyD1\n", "\n", "needs the field 'key'");
    hk::test::expectRejected(scene, "nextFrame_cleared: ../../W\n", "\n", "needs the field 'nextFrame_cleared'");
}

}  // namespace
