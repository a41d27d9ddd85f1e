// Item-use targets: what a tap with and without the item does, step by
// step, for each member of the family; the hammer's two uses; the pieces;
// the reveal; and what a restart finds.

#include <gtest/gtest.h>

#include "engine/TapArea.h"
#include "inventory/ItemData.h"
#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"

namespace {

using hk::ItemManager;
using hk::Settings;

const std::string kItems = "/GUI/ItemManager/Items/";

// The creators of the flags that the defaults lack come first; the issCard
// test takes its creator out.
const std::string kRoom = hk::test::fixtureText("item_targets.yaml");
// Must match the fixture line character for character. The test that erases it looks it up with
// find, and a miss makes erase throw std::out_of_range.
const std::string kCardCreator = "      - {name: d, components: {SetVariable: {_variable: issCard, onlyWhenAbsent: true}}}\n";

std::string scene(const std::string& room = kRoom) { return hk::test::inventoryScene(room); }

struct Targets : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    // A new process over a new store, the room loaded.
    void SetUp() override { start(scene()); }
    void start(const std::string& text) {
        // Destroys the old harness first. Assigning alone would build the new one while the old
        // one was still alive.
        h.reset();
        h = std::make_unique<hk::test::Harness>(hk::test::persistent());
        h->load(text);
    }

    // Takes the slot number from the item's own data, so the tests need not know the layout. A
    // name unknown to the inventory throws here.
    std::string slot(const std::string& item) {
        return "/GUI/ItemManager/slots/slot" + std::to_string(ItemManager::items.at(item)->idx);
    }
    bool held(const std::string& item) { return ItemManager::GetSlotItem(item) != nullptr; }
    void give(const std::string& item) { ItemManager::ShowItem(item); }
    // Selects the item when `on` (and it is held), otherwise nothing.
    void select(const std::string& item, bool on) {
        // A tap on a slot toggles it, so it is tapped only when the present state differs from the
        // wanted one. Asking for an item that has already been used up does nothing, as there is
        // no longer anything to select.
        if (ItemManager::IsSelect(item) != (on && held(item))) h->tap(slot(item));
    }
    // Back in N, as the player walks there.
    void backToN() {
        // Switches the frames directly, without a hotspot, so no move sound is played. Every frame
        // is turned off first because frame() reports the first active one it finds.
        for (auto& f : h->obj("/Frames/room").children()) f->setActive(false);
        h->obj("/Frames/room/N").setActive(true);
    }
    std::string frame() {
        for (auto& f : h->obj("/Frames/room").children())
            if (f->activeInScene()) return f->name();
        // No active frame at all, a blank view, gives the empty string and so fails any comparison
        // with a frame name.
        return "";
    }
    // Returns only the sounds of this tap. The hotspots lie in N, so call backToN first if an
    // earlier tap led away.
    std::vector<std::string> tap(const std::string& hotspot) {
        size_t mark = h->engine().soundsPlayed().size();
        h->tap("/Frames/room/N/" + hotspot);
        return h->soundsSince(mark);
    }
};

TEST_F(Targets, EachTapTakesTheWayOfItsMember) {
    // withItem is what the player does; the other fields are what must hold after the tap: the
    // frame shown, the sounds, the item's flag and whether the item is still in the bar.
    struct Step {
        bool withItem;
        const char* frame;
        std::vector<std::string> sounds;
        int flag;
        bool held;
    };
    struct Case {
        const char* hotspot;
        const char* item;
        // The steps of a row build on one another. For Door: without Memo the tap leads to S with
        // "NC"; with it, N stays and "Set" sounds; after that a bare tap moves on to E. Opera
        // differs in that its item stays in the bar and can be used again.
        std::vector<Step> steps;
        const char* alsoSet = nullptr;  // a further flag the use writes
    } cases[] = {
        {"Hook", "Mirror", {{false, "N", {}, 0, true}, {true, "N", {"Set"}, 1, false}}},
        {"Ball", "Heart", {{false, "N", {}, 0, true}, {true, "E", {"Set"}, 1, false}, {false, "N", {}, 1, false}}},
        {"Door", "Memo", {{false, "S", {"NC"}, 0, true}, {true, "N", {"Set"}, 1, false}, {false, "E", {"Move"}, 1, false}}},
        {"DoorNoNC", "Memo", {{false, "N", {}, 0, true}}},
        {"Handle", "Gear", {{false, "N", {"NC"}, 0, true}, {true, "N", {"Set"}, 1, false}, {false, "E", {"Move"}, 1, false}}},
        {"Sync", "Lens", {{false, "S", {"NC"}, 0, true}, {true, "E", {"Set"}, 1, false}, {false, "S", {"NC"}, 1, false}}},
        {"Opera", "Opera", {{false, "S", {"NC"}, 0, true}, {true, "E", {"Set"}, 1, true}, {true, "E", {"Set"}, 1, true}}},
        {"Fire", "Log", {{false, "S", {"NC"}, 0, true}, {true, "E", {"Set"}, 1, false}}, "isFire"},
        {"Projector", "KeyDoor", {{true, "N", {"Set"}, 1, false}, {false, "E", {"Move"}, 1, false}}},
    };
    for (const Case& c : cases) {
        // Called again for each row, so that no flag or item of the previous one is left over.
        SetUp();
        give(c.item);
        const std::string key = std::string("iss") + c.item;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // The step before may have ended in E or S, where the hotspot cannot be tapped.
            backToN();
            select(c.item, s.withItem);
            std::string at = std::string(c.hotspot) + " step " + std::to_string(i + 1);
            EXPECT_EQ(tap(c.hotspot), s.sounds) << at;
            EXPECT_EQ(frame(), s.frame) << at;
            // Looks at the flag in memory; the check below looks at the store, to show that the
            // tap also saved it.
            EXPECT_EQ(Settings::data.at(key), s.flag) << at;
            if (s.flag == 1) {
                EXPECT_EQ(h->store().getInt(key), 1) << at;  // saved in the same tap
            }
            EXPECT_EQ(held(c.item), s.held) << at;
        }
        if (c.alsoSet) {
            EXPECT_EQ(h->store().getInt(c.alsoSet), 1) << c.hotspot;
        }
    }
}

TEST_F(Targets, ASetItemStaysInPlaceAndInertAcrossARestart) {
    give("Mirror");
    give("Heart");
    select("Heart", true);
    // Hook wants Mirror. Heart must neither sound nor be used up, which the stored "Items" text
    // confirms further down.
    EXPECT_TRUE(tap("Hook").empty());  // the wrong item: nothing at all
    select("Mirror", true);
    tap("Hook");
    EXPECT_TRUE(h->active("/Frames/room/N/hung"));
    // Once used, the hotspot's tap area is switched off, not just ignored, so it cannot catch taps
    // meant for what lies beneath.
    EXPECT_FALSE(h->obj("/Frames/room/N/Hook").get<engine::TapArea>()->enabled);
    EXPECT_EQ(ItemManager::GetSelectItemName(), "");
    EXPECT_EQ(h->store().getText("Items"), ",,,,Heart,");
    // Loads the same scene over the kept store. The hung picture and the dead hotspot must now
    // follow from the saved flag alone.
    h->restart(scene());
    EXPECT_TRUE(h->active("/Frames/room/N/hung"));
    EXPECT_FALSE(h->obj("/Frames/room/N/Hook").get<engine::TapArea>()->enabled);
    EXPECT_EQ(h->engine().hitTest(h->obj("/Frames/room/N/Hook").worldPosition()), nullptr);
}

TEST_F(Targets, TheHammerLeavesTheBarWithItsSecondUseInEitherOrder) {
    for (auto [first, second] : {std::pair{"Hammer1", "Hammer2"}, {"Hammer2", "Hammer1"}}) {
        SetUp();
        give("Hammer");
        select("Hammer", true);
        EXPECT_EQ(tap(first), std::vector<std::string>{"Set"}) << first;
        EXPECT_EQ(frame(), "E");
        // Neither spot uses up the hammer by itself; it goes only when both flags are set. That is
        // why both orders are run.
        EXPECT_TRUE(held("Hammer")) << first;
        EXPECT_TRUE(ItemManager::IsSelect("Hammer"));  // still selected for the second use
        backToN();
        tap(second);
        EXPECT_FALSE(held("Hammer")) << first;
        EXPECT_EQ(Settings::data.at("issHammer1"), 1);
        EXPECT_EQ(Settings::data.at("issHammer2"), 1);
        backToN();
        EXPECT_EQ(tap(first), std::vector<std::string>{"NC"});  // used: the spot leads to nextFrameNC
        EXPECT_EQ(frame(), "S");
    }
}

TEST_F(Targets, ThePiecesSoundKeyOpenOnceOnTheLastOfThreeInAnyOrder) {
    for (auto order : {std::vector<int>{1, 2, 3}, {3, 1, 2}, {2, 3, 1}}) {
        SetUp();
        int keyOpens = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            std::string piece = "Piece" + std::to_string(order[i]);
            give(piece);
            select(piece, true);
            auto sounds = tap(piece);
            // Counts only KeyOpen, since a tap may play other sounds too. The total at the end
            // makes sure it came once in the whole sequence.
            int here = int(std::count(sounds.begin(), sounds.end(), "KeyOpen"));
            EXPECT_EQ(here, i == 2 ? 1 : 0) << piece;
            keyOpens += here;
            EXPECT_TRUE(h->active("/Frames/room/N/p" + std::to_string(order[i])));
        }
        EXPECT_EQ(keyOpens, 1);
    }
}

TEST_F(Targets, TheProjectorFollowsTheCardAndAnAbsentCardFlagLeavesTheViewAsItWas) {
    // Sets the flag directly and so skips using the item: the projector already counts as solved,
    // and a bare tap moves on.
    Settings::data.set("issKeyDoor", 1);
    for (auto [card, to] : {std::pair{0, "E"}, {1, "W"}}) {
        backToN();
        Settings::data.set("issCard", card);
        tap("Projector");
        EXPECT_EQ(frame(), to) << card;
    }
    std::string noCard = kRoom;
    noCard.erase(noCard.find(kCardCreator), kCardCreator.size());
    start(scene(noCard));
    // Makes sure the flag is truly absent. A flag of 0 would be another case, the one that leads
    // to E above.
    ASSERT_FALSE(Settings::data.contains("issCard"));
    Settings::data.set("issKeyDoor", 1);
    EXPECT_TRUE(tap("Projector").empty());  // no sound, no move, no blank view
    EXPECT_EQ(frame(), "N");
}

TEST_F(Targets, TheTurtleRevealsItsSecondPictureHalfASecondLater) {
    give("Shell");
    select("Shell", true);
    EXPECT_EQ(tap("Turtle"), std::vector<std::string>{"Set"});
    EXPECT_TRUE(h->active("/Frames/room/N/t1"));
    EXPECT_FALSE(h->active("/Frames/room/N/t2"));
    EXPECT_FALSE(held("Shell"));
    // The item is gone and the flag saved at the tap itself, before the second picture appears, so
    // the reveal is only for show.
    EXPECT_EQ(h->store().getInt("issShell"), 1);
    // Taken after the tap, so that only the sound of the delayed step is counted.
    size_t mark = h->engine().soundsPlayed().size();
    h->run(0.5);
    EXPECT_EQ(h->soundsSince(mark), std::vector<std::string>{"Set2"});
    EXPECT_TRUE(h->active("/Frames/room/N/t2"));
    EXPECT_EQ(tap("Turtle"), std::vector<std::string>{"Move"});
    EXPECT_EQ(frame(), "E");
}

TEST_F(Targets, LeavingDuringTheRevealEndsItButTheNextVisitShowsBoth) {
    give("Shell");
    select("Shell", true);
    tap("Turtle");
    // Stops short of the half second, while the second picture is still to come.
    h->run(0.2);
    EXPECT_EQ(tap("Turtle"), std::vector<std::string>{"Move"});  // the flag is already 1
    size_t mark = h->engine().soundsPlayed().size();
    // 0.7 seconds in all since the first tap, well past the moment of the reveal, which must have
    // ended when N was left.
    h->run(0.5);
    EXPECT_TRUE(h->soundsSince(mark).empty());
    EXPECT_FALSE(h->obj("/Frames/room/N/t2").activeSelf());
    // Coming back shows both pictures at once with no time run: they now follow from the flag, not
    // from the interrupted reveal.
    backToN();
    EXPECT_TRUE(h->active("/Frames/room/N/t1"));
    EXPECT_TRUE(h->active("/Frames/room/N/t2"));
}

}  // namespace
