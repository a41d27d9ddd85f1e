// The projector's slide gate: it takes only the selected item, then works
// once as a lever that moves on 0.8 s later; its pictures follow the flags
// on every visit.

#include <gtest/gtest.h>

#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"

namespace {

using hk::ItemManager;
using hk::Settings;

// Added to the inventory scene: creators for the two flags the gate reads,
// the projector's frame with the gate, and the frame the lever leads to.
const std::string kRoom = R"(
  - name: Init
    children:
      - {name: a, components: {SetVariable: {_variable: issLens, onlyWhenAbsent: true}}}
      - {name: b, components: {SetVariable: {_variable: Switch_Num, onlyWhenAbsent: true}}}
  - name: Frames
    children:
      - name: Projector
        children:
          - name: hsGate
            position: [450, 400]
            components:
              TapArea: {size: [200, 150]}
              ProjectorSwitch:
                _item: /GUI/ItemManager/Items/Lens
                spSetSwitch1: up
                spSetSwitch2: down
                soundSet: /Sounds/Set
                soundChange: /Sounds/Set2
                animFrame: ../../Screen
            children: [{name: up}, {name: down}]
      - {name: Screen, active: false}
)";

const std::string kProjector = "/Frames/Projector";

struct Gate : ::testing::Test {
    hk::test::Harness h{hk::test::persistent()};
    void SetUp() override { h.load(hk::test::inventoryScene(kRoom)); }
    std::vector<std::string> tap() {
        size_t mark = h.engine().soundsPlayed().size();
        h.tap(kProjector + "/hsGate");
        return h.soundsSince(mark);
    }
    void selectLens() { h.tap("/GUI/ItemManager/slots/slot3"); }
    std::string pictures() {
        return std::string(h.active(kProjector + "/hsGate/up") ? "up" : "-") +
               (h.active(kProjector + "/hsGate/down") ? "down" : "-");
    }
    void revisit() {
        h.obj("/Frames/Screen").setActive(false);
        h.obj(kProjector).setActive(false);
        h.obj(kProjector).setActive(true);
    }
};

TEST_F(Gate, TheSelectedItemGoesInAndThenTheLeverMovesOnOnce) {
    EXPECT_TRUE(tap().empty());  // nothing held
    ItemManager::ShowItem("Lens");
    EXPECT_TRUE(tap().empty());  // held but not selected
    EXPECT_EQ(pictures(), "--");
    selectLens();
    EXPECT_EQ(tap(), std::vector<std::string>{"Set"});
    EXPECT_EQ(pictures(), "up-");
    EXPECT_EQ(ItemManager::GetSlotItem("Lens"), nullptr);
    EXPECT_EQ(h.store().getInt("issLens"), 1);
    EXPECT_EQ(h.store().getText("Items"), ",,,,,");  // saved without the item
    EXPECT_EQ(Settings::data.at("Switch_Num"), 0);

    EXPECT_EQ(tap(), std::vector<std::string>{"Set2"});
    EXPECT_EQ(pictures(), "-down");
    EXPECT_EQ(h.store().getInt("Switch_Num"), 1);
    h.run(0.7);
    EXPECT_TRUE(tap().empty());  // the lever is down: taps in the wait do nothing
    EXPECT_TRUE(h.active(kProjector));
    h.run(0.15);
    EXPECT_FALSE(h.active(kProjector));
    EXPECT_TRUE(h.active("/Frames/Screen"));

    revisit();
    EXPECT_EQ(pictures(), "-down");
    EXPECT_TRUE(tap().empty());
    h.run(1);
    EXPECT_TRUE(h.active(kProjector));
}

TEST_F(Gate, EachVisitShowsThePicturesByTheFlags) {
    struct Case {
        int item, lever;
        const char* pictures;
    } cases[] = {{0, 0, "--"}, {0, 1, "--"}, {1, 0, "up-"}, {1, 1, "-down"}, {2, 1, "--"}};
    for (const Case& c : cases) {
        Settings::data.set("issLens", c.item);
        Settings::data.set("Switch_Num", c.lever);
        revisit();
        EXPECT_EQ(pictures(), c.pictures) << c.item << c.lever;
    }
}

TEST_F(Gate, LeavingDuringTheWaitCancelsTheMoveAndTheLeverStaysDownAcrossARestart) {
    ItemManager::ShowItem("Lens");
    selectLens();
    tap();
    h.restart(hk::test::inventoryScene(kRoom));
    EXPECT_EQ(pictures(), "up-");
    tap();
    h.run(0.3);
    h.obj(kProjector).setActive(false);
    h.run(1);
    EXPECT_FALSE(h.active("/Frames/Screen"));
    h.restart(hk::test::inventoryScene(kRoom));
    EXPECT_EQ(pictures(), "-down");
    EXPECT_TRUE(tap().empty());
}

}  // namespace
