// The bomb: its countdown and display, defusing, the explosion with its
// white-out and the way back to the bomb door, the countdown running out
// elsewhere, the tower's code lamps, and the scene data it refuses.

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Text.h"
#include "panels/BombTimer.h"
#include "panels/InputPanelBomb.h"
#include "panels/WhiteOut.h"
#include "state/Settings.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"
#include "tests/support/Spy.h"

namespace {

using hk::Settings;

// The inventory's named sounds, with the explosion's.
std::string bombScene() {
    std::string scene = hk::test::inventoryScene(hk::test::fixtureText("bomb.yaml"));
    // This line must match the scene text exactly, with its spaces and line break, because the new
    // sound goes in right at its end. It has to be kept in step with the inventory scene.
    const std::string last = "      - {use: Sound, with: {name: NC}}\n";
    scene.insert(scene.find(last) + last.size(), "      - {use: Sound, with: {name: Bomb_Long}}\n");
    return scene;
}
const std::string kScene = bombScene();
const std::string kFrames = "/Frames/room/";
// Used both as a prefix for the parts of the panel and, with its closing slash, as the path of the
// panel itself.
const std::string kPanel = "/Frames/room/BombPanel/Panel/";

struct Bomb : ::testing::Test {
    std::unique_ptr<hk::test::Harness> h;
    void SetUp() override {
        // The calls are kept in a static list that outlives a test, so they are emptied before
        // each one.
        hk::test::Spy::calls.clear();
        h = std::make_unique<hk::test::Harness>(hk::test::persistent());
        h->load(kScene);
    }
    // The timer sits on /Bomb, outside the frames, so hiding the panel's frame does not switch it
    // off.
    hk::BombTimer& timer() { return *h->obj("/Bomb").get<hk::BombTimer>(); }
    hk::WhiteOut& whiteOut() { return *h->obj("/Bomb/WhiteOut").get<hk::WhiteOut>(); }
    float alpha() { return h->obj("/Bomb/WhiteOut").get<engine::Sprite>()->color.a; }
    std::string display() { return h->obj(kFrames + "BombPanel/lblTimer").get<engine::Text>()->text; }
    // Works only from N, where the hotspot is; leave brings the player back there.
    void enter() { h->tap(kFrames + "N/ToBomb"); }
    void leave() { h->tap(kFrames + "BombPanel/Back"); }
    std::vector<std::string> tap(const std::vector<std::string>& parts) {
        size_t mark = h->engine().soundsPlayed().size();
        for (auto& p : parts) h->tap(kPanel + p);
        return h->soundsSince(mark);
    }
    // Runs frames until the white-out has taken `n` fixed steps.
    void stepsTo(int n) {
        // The guard ends the loop after 1000 frames, so a white-out that stopped counting fails
        // the check below instead of hanging the test. The check asks for exactly n, so a frame
        // that took the count past it fails too. A failed ASSERT leaves only this helper, and the
        // test goes on.
        for (int guard = 0; whiteOut().cnt < n && guard < 1000; ++guard) h->frame();
        ASSERT_EQ(whiteOut().cnt, n);
    }
    // Counts the log line letter for letter, so the text here must stay spelled as the timer logs
    // it.
    size_t starts() { return h->log.count("Bomg StartTimer"); }
};

TEST_F(Bomb, TheFirstLookStartsTheCountdownWhichRunsOnEverywhere) {
    h->run(1);
    EXPECT_EQ(display(), "--:--");  // not started: the display is left alone
    enter();
    EXPECT_EQ(starts(), 1u);
    EXPECT_TRUE(h->log.contains("Bomb OnEnabled"));
    h->run(0.5);
    // The countdown starts at 1201 seconds. After half a second 1200.5 are left, shown as 20:00;
    // after one more, 1199.5 are left, shown as 19:59.
    EXPECT_EQ(display(), "20:00");  // the extra second
    h->run(1);
    EXPECT_EQ(display(), "19:59");
    float before = timer().timer;
    leave();
    h->tap(kFrames + "N/ToElsewhere");
    h->run(2);
    // The tolerance leaves room for the time that the taps themselves may take.
    EXPECT_NEAR(timer().timer, before - 2, 0.1);
    // Elsewhere is left by hand, since enter needs N on screen.
    h->obj(kFrames + "Elsewhere").setActive(false);
    h->obj(kFrames + "N").setActive(true);
    enter();
    EXPECT_EQ(starts(), 1u);  // a running countdown is never restarted
    EXPECT_LT(timer().timer, before - 2);
}

TEST_F(Bomb, TheDisplayShowsWholeMinutesAndTwoDigitSeconds) {
    enter();
    for (auto [left, shown] : std::vector<std::pair<float, const char*>>{
             {59.5f, "0:59"}, {60, "1:00"}, {600.9f, "10:00"}, {0.4f, "0:00"}, {1201, "20:01"}}) {
        timer().timer = left;
        // A frame of no length refreshes the display without taking time off. With a real frame,
        // 60 would drop below the minute and show 0:59. Fractions are cut, not rounded: 600.9
        // gives 10:00.
        h->engine().frame(0);
        EXPECT_EQ(display(), shown) << left;
    }
}

TEST_F(Bomb, TheRightStopDefusesItForGood) {
    enter();
    // One step on dial0 and two on dial1 give the faces 1 and 2, which is the answer. Only Switch
    // is heard: matching dials solve nothing until STOP is pressed.
    EXPECT_EQ(tap({"dial0", "dial1", "dial1"}), (std::vector<std::string>{"Switch", "Switch", "Switch"}));
    h->run(0.5);
    std::string frozen = display();
    EXPECT_EQ(tap({"btnStop"}), (std::vector<std::string>{"Switch", "OK"}));
    EXPECT_TRUE(h->active(kPanel + "btnStop/on"));
    EXPECT_TRUE(h->active(kPanel + "lampOK"));
    EXPECT_FALSE(h->active(kPanel + "lampNG"));
    EXPECT_EQ(Settings::data.at("Bomb_isCleared"), 1);
    EXPECT_TRUE(timer().paused);
    // Two seconds are enough for a running countdown to show another time.
    h->run(2);
    EXPECT_EQ(display(), frozen);
    // Faces and STOP of a solved bomb do nothing; it never starts again.
    EXPECT_TRUE(tap({"dial0", "dial0/down", "btnStop"}).empty());
    EXPECT_EQ(h->obj(kPanel).get<hk::InputPanelBomb>()->button_idx, (std::vector<int32_t>{1, 2}));
    leave();
    enter();
    // Still one start: coming back to a defused bomb does not begin a countdown, while coming back
    // after an explosion does.
    EXPECT_EQ(starts(), 1u);
    EXPECT_FALSE(h->active("/Bomb/WhiteOut"));
}

TEST_F(Bomb, AWrongStopSetsItOffAndLeavesThePlayerAtTheBombDoor) {
    // Opens the detail view beforehand, so that there is something for the explosion to close.
    hk::ItemManager::ShowItem("Mirror");
    hk::ItemManager::ShowDetail("Mirror");
    ASSERT_TRUE(h->active("/GUI/ItemManager/ItemDetail"));
    enter();
    // Leaves the faces at 1 and 0, where 1 and 2 are needed.
    tap({"dial0"});
    h->run(0.5);
    EXPECT_EQ(tap({"btnStop"}), (std::vector<std::string>{"Switch", "Bomb_Long"}));
    EXPECT_TRUE(timer().paused);
    EXPECT_TRUE(h->log.contains("Bomg StopTimer"));
    EXPECT_FALSE(h->active("/GUI/ItemManager/ItemDetail"));
    // The whole list is compared: the hint is closed exactly once, and nothing before the
    // explosion has sent a call.
    EXPECT_EQ(hk::test::Spy::calls, std::vector<std::string>{"HintManager:CloseHint"});
    EXPECT_TRUE(h->active("/Bomb/WhiteOut"));
    EXPECT_EQ(alpha(), 0);
    stepsTo(1);
    // Each fixed step adds 0.008, so 125 steps reach 1. The later checks allow a small error,
    // because the sum of so many floats need not be exact.
    EXPECT_FLOAT_EQ(alpha(), 0.008f);
    stepsTo(125);
    EXPECT_NEAR(alpha(), 1, 1e-5);  // full white, held from here
    // The white-out takes the taps meant for the room.
    size_t mark = h->engine().soundsPlayed().size();
    // STOP lies under the white-out. If the tap got through to it, Switch would be heard.
    h->tap(kPanel + "btnStop");
    EXPECT_TRUE(h->log.contains("WhiteOut tapped."));
    EXPECT_TRUE(h->soundsSince(mark).empty());
    // One step short of the end the panel is still there; the change of frame comes with step 300
    // and not before.
    stepsTo(299);
    EXPECT_NEAR(alpha(), 1, 1e-5);
    EXPECT_TRUE(h->active(kFrames + "BombPanel"));
    stepsTo(300);
    EXPECT_TRUE(h->active(kFrames + "N"));
    EXPECT_FALSE(h->active(kFrames + "BombPanel"));
    EXPECT_FALSE(h->active("/Bomb/WhiteOut"));
    EXPECT_EQ(h->store().getText("CurrentFrame"), "N");
    EXPECT_EQ(h->store().getInt("Bomb_Num0"), 1);  // the panel saved its dials on the way out
    // The next look starts from the top, dials as they were.
    enter();
    EXPECT_EQ(starts(), 2u);
    // A full countdown again, less the little time that entering may take.
    EXPECT_NEAR(timer().timer, 1201, 0.1);
    EXPECT_EQ(h->obj(kPanel).get<hk::InputPanelBomb>()->button_idx, (std::vector<int32_t>{1, 0}));
}

TEST_F(Bomb, RunningOutSetsItOffWhereverThePlayerIs) {
    enter();
    leave();
    // Moves on from N as well, so that the return to N at the end can be told from simply staying
    // there.
    h->tap(kFrames + "N/ToElsewhere");
    timer().timer = 0.5f;
    size_t mark = h->engine().soundsPlayed().size();
    h->run(0.6);
    EXPECT_EQ(display(), "0:00");
    // Exactly zero: 0.6 seconds run against the 0.5 left, and the timer stops at 0 instead of
    // going negative. The display follows although its frame is hidden.
    EXPECT_EQ(timer().timer, 0);
    EXPECT_TRUE(timer().paused);
    EXPECT_EQ(h->soundsSince(mark), std::vector<std::string>{"Bomb_Long"});
    EXPECT_TRUE(h->active("/Bomb/WhiteOut"));
    stepsTo(300);
    EXPECT_TRUE(h->active(kFrames + "N"));
    EXPECT_FALSE(h->active(kFrames + "Elsewhere"));
}

TEST_F(Bomb, TheCodeLampsLightOnceTheBallIsInTheTower) {
    for (int ball : {0, 1, 2}) {
        // The flag is set before the tower is shown, and the tower is hidden again after each
        // check, so every value meets a fresh showing. Only 1 lights the lamps; 2 leaves them as
        // dark as 0.
        Settings::data.set("issBall", ball);
        h->obj(kFrames + "Tower").setActive(true);
        EXPECT_EQ(h->active(kFrames + "Tower/lamps"), ball == 1) << ball;
        h->obj(kFrames + "Tower").setActive(false);
    }
}

TEST(BombScene, DataThatCouldNotWorkIsRejected) {
    using hk::test::expectRejected;
    expectRejected(kScene, "objBomb: /Bomb", "objBomb: /Frames", "objBomb 'Frames' has no BombTimer");
    expectRejected(kScene, "objWhiteOut: WhiteOut", "objWhiteOut: /Frames", "objWhiteOut 'Frames' has no WhiteOut");
    // The same change as in the line above breaks two rules at once, and both messages have to be
    // reported.
    expectRejected(kScene, "objWhiteOut: WhiteOut", "objWhiteOut: /Frames", "is not a child of the bomb");
    expectRejected(kScene, "TapArea: {size: [900, 1600], order: 50}\n", "\n", "the white-out needs a TapArea");
    // Faces are numbered from 0, so three faces allow 0 to 2 and 3 is the first answer outside
    // them.
    expectRejected(kScene, "{button: dial1, ans: 2}", "{button: dial1, ans: 3}", "the answer 3 is not one of its 3 faces");
    expectRejected(kScene, "objHintManager: /HintManager\n", "\n", "needs the field 'objHintManager'");
}

}  // namespace
