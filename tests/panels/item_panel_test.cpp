// The item panel: placing the selected item, giving it back, the answer test
// after every tap (removing an item can solve it too), taps that do nothing,
// the way on once solved, what a restart keeps, and the scene data it
// refuses.

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "inventory/ItemData.h"
#include "panels/InputPanelItem.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"

namespace {

using hk::ItemManager;

const std::string kRoom = hk::test::fixtureText("item_panel.yaml");
const std::string kPanel = "/Frames/room/Egg/Panel/";
const std::vector<std::string> kFaces = {"fixture/slot.svg", "fixture/item_mirror.svg", "fixture/item_memo.svg",
                                         "fixture/mirror.svg"};

struct ItemPanel : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    void SetUp() override { start(); }
    void start() {
        h.reset();
        h = std::make_unique<hk::test::Harness>(hk::test::persistent());
        h->load(hk::test::inventoryScene(kRoom));
    }
    hk::InputPanelItem& panel() { return *h->obj(kPanel).get<hk::InputPanelItem>(); }
    void enter() { h->tap("/Frames/room/N/ToEgg"); }
    void select(const std::string& item) {
        h->tap("/GUI/ItemManager/slots/slot" + std::to_string(ItemManager::items.at(item)->idx));
        ASSERT_TRUE(ItemManager::IsSelect(item)) << item;
    }
    std::vector<std::string> tapSlot(int i) {
        size_t mark = h->engine().soundsPlayed().size();
        h->tap(kPanel + "slot" + std::to_string(i));
        return h->soundsSince(mark);
    }
    // The item number in each panel slot, as its picture shows it; checks
    // that the panel's record agrees.
    std::string slots() {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            auto& path = h->obj(kPanel + "slot" + std::to_string(i)).get<engine::Sprite>()->picture.path;
            int shown = int(std::find(kFaces.begin(), kFaces.end(), path) - kFaces.begin());
            EXPECT_EQ(panel().button_idx[size_t(i)], shown) << "slot" << i;
            out += std::to_string(shown);
        }
        return out;
    }
};

TEST_F(ItemPanel, PlacingTheAnswerSolvesInTheSameTapAndTheItemsStayInIt) {
    ItemManager::ShowItem("Mirror");
    ItemManager::ShowItem("Memo");
    enter();
    select("Memo");
    EXPECT_EQ(tapSlot(0), std::vector<std::string>{"Switch"});
    EXPECT_EQ(slots(), "200");
    EXPECT_EQ(hk::test::slotNames(), "Mirror,,,,,");
    EXPECT_TRUE(tapSlot(1).empty());  // Memo has left the bar: it cannot be placed twice
    select("Mirror");
    EXPECT_EQ(tapSlot(1), (std::vector<std::string>{"Switch", "OK"}));
    EXPECT_EQ(slots(), "210");
    EXPECT_EQ(h->store().getInt("Egg_isCleared"), 1);
    EXPECT_EQ(h->store().getInt("Egg_Num0"), 2);
    EXPECT_EQ(h->store().getInt("Egg_Num1"), 1);
    EXPECT_EQ(h->store().getText("Items"), ",,,,,");
    EXPECT_TRUE(h->active(kPanel + "lampOK"));
    EXPECT_FALSE(h->active(kPanel + "lampNG"));
    // Solved: a tap only opens it.
    EXPECT_EQ(tapSlot(0), std::vector<std::string>{"Open"});
    EXPECT_TRUE(h->active("/Frames/room/Inside"));
    EXPECT_EQ(hk::test::slotNames(), ",,,,,");
    EXPECT_EQ(h->store().getInt("Egg_Num0"), 2);
}

TEST_F(ItemPanel, AFilledSlotGivesItsItemBackAndTheAnswerIsTestedAgain) {
    for (auto* item : {"Mirror", "Memo", "Opera"}) ItemManager::ShowItem(item);
    enter();
    select("Opera");
    tapSlot(2);
    select("Memo");
    tapSlot(0);
    select("Mirror");
    tapSlot(1);
    EXPECT_EQ(slots(), "213");
    EXPECT_EQ(panel().isCleared, 0);
    // Opera goes back to its own slot of the bar, unselected; the emptied
    // slot was the last one wrong.
    EXPECT_EQ(tapSlot(2), (std::vector<std::string>{"Switch", "OK"}));
    EXPECT_EQ(slots(), "210");
    EXPECT_EQ(hk::test::slotNames(), ",,,Opera,,");
    EXPECT_EQ(ItemManager::GetSelectItemName(), "");
    EXPECT_EQ(panel().isCleared, 1);
}

TEST_F(ItemPanel, AnEmptySlotIgnoresATapWithoutAnAcceptedItem) {
    for (bool withHammer : {false, true}) {
        start();
        ItemManager::ShowItem("Hammer");
        enter();
        if (withHammer) select("Hammer");
        EXPECT_TRUE(tapSlot(0).empty()) << withHammer;
        EXPECT_EQ(slots(), "000");
        EXPECT_EQ(ItemManager::IsSelect("Hammer"), withHammer);
        EXPECT_EQ(hk::test::slotNames(), ",,Hammer,,,");
    }
}

TEST_F(ItemPanel, APlacedItemStaysPlacedAfterARestart) {
    ItemManager::ShowItem("Memo");
    enter();
    select("Memo");
    tapSlot(1);
    h->tap("/Frames/room/Egg/Back");
    h->restart(hk::test::inventoryScene(kRoom));
    enter();
    EXPECT_EQ(slots(), "020");
    EXPECT_EQ(hk::test::slotNames(), ",,,,,");
    EXPECT_EQ(tapSlot(1), std::vector<std::string>{"Switch"});
    EXPECT_EQ(hk::test::slotNames(), ",Memo,,,,");
}

TEST(ItemPanelScene, SlotsThatCouldNotShowTheirItemsAreRejected) {
    const std::string scene = hk::test::inventoryScene(kRoom);
    hk::test::expectRejected(scene, ", fixture/mirror.svg]", "]", "has 3 faces, needs 4");
    hk::test::expectRejected(scene, "{button: slot2, ans: 0}", "{button: slot2, ans: 4}",
                             "the answer of slot 2 names no accepted item");
}

}  // namespace
