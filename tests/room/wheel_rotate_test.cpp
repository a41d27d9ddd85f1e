// The train's switch: a click without the battery, the one turn of the
// wheels with it, their easing, and the end angles shown on every later
// visit and after a restart.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Tweens.h"
#include "state/Settings.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using hk::Settings;

const std::string kTrain = R"(
objects:
  - {name: Settings, components: {Settings: {}}}
  - name: Sounds
    components: {SoundManager: {}}
    children:
      - {name: Switch, components: {SoundSource: {}}}
      - {name: Weeen, components: {SoundSource: {}}}
  - name: Init
    children:
      - {name: a, components: {SetVariable: {_variable: issBattery, onlyWhenAbsent: true}}}
      - {name: b, components: {SetVariable: {_variable: TrainSwitch_isPushed, onlyWhenAbsent: true}}}
  - name: Train
    children:
      - {name: wheel1, position: [230, 860]}
      - {name: wheel2, position: [450, 860]}
      - {name: wheel3, position: [670, 860]}
      - {name: lever, active: false}
      - name: hsSwitch
        position: [690, 570]
        components:
          TapArea: {size: [100, 140]}
          WheelRotate: {wheels: [../wheel1, ../wheel2, ../wheel3], spriteON: ../lever}
)";

struct Train : ::testing::Test {
    hk::test::Harness h{hk::test::persistent()};
    void SetUp() override { h.load(kTrain); }
    std::vector<std::string> push() {
        size_t mark = h.engine().soundsPlayed().size();
        h.tap("/Train/hsSwitch");
        return h.soundsSince(mark);
    }
    engine::Object& wheel(int i) { return h.obj("/Train/wheel" + std::to_string(i)); }
    // Degrees in (-180, 180], so that a small dip below 0 reads as negative.
    float signedAngle(int i) {
        float a = wheel(i).worldRotation();
        return a > 180 ? a - 360 : a;
    }
    bool turning() {
        for (int i = 1; i <= 3; ++i)
            if (h.engine().tweens().running(&wheel(i))) return true;
        return false;
    }
    void expectTurnedAtOnce() {
        EXPECT_FLOAT_EQ(wheel(1).worldRotation(), 180);  // -180
        EXPECT_FLOAT_EQ(wheel(2).worldRotation(), 90);
        EXPECT_FLOAT_EQ(wheel(3).worldRotation(), 180);
        EXPECT_FALSE(turning());
    }
};

TEST_F(Train, WithoutTheBatteryTheSwitchOnlyClicks) {
    size_t saves = h.log.count("Settings Save.");
    EXPECT_EQ(push(), std::vector<std::string>{"Switch"});
    EXPECT_TRUE(h.active("/Train/lever"));
    h.run(0.05);
    EXPECT_TRUE(h.active("/Train/lever"));
    h.run(0.07);
    EXPECT_FALSE(h.active("/Train/lever"));
    EXPECT_EQ(push(), std::vector<std::string>{"Switch"});  // every push clicks again
    h.run(0.05);
    EXPECT_EQ(push(), std::vector<std::string>{"Switch"});  // even one still pressed
    h.run(1.5);
    EXPECT_FALSE(h.active("/Train/lever"));
    EXPECT_EQ(Settings::data.at("TrainSwitch_isPushed"), 0);
    EXPECT_EQ(h.log.count("Settings Save."), saves);
    EXPECT_FLOAT_EQ(wheel(2).worldRotation(), 0);
    EXPECT_FALSE(turning());
}

TEST_F(Train, WithTheBatteryTheFirstPushTurnsTheWheelsOnceAndForGood) {
    Settings::data.set("issBattery", 1);
    EXPECT_EQ(push(), std::vector<std::string>{"Switch"});
    EXPECT_EQ(h.store().getInt("TrainSwitch_isPushed"), 1);  // saved at the push
    EXPECT_TRUE(h.active("/Train/lever"));
    size_t mark = h.engine().soundsPlayed().size();
    h.run(0.2);
    EXPECT_TRUE(h.soundsSince(mark).empty());
    EXPECT_FALSE(turning());
    h.run(0.1);
    EXPECT_EQ(h.soundsSince(mark), std::vector<std::string>{"Weeen"});
    EXPECT_TRUE(turning());
    // All three together; each backs off a little first and overshoots before it settles.
    // The first turns back by half a turn and the third on by half a turn:
    // on the way, one reads below 0 degrees and the other above.
    float low = 0, high = 0;
    for (int frames = 1; turning(); ++frames) {
        h.frame();
        low = std::min(low, signedAngle(2));
        high = std::max(high, signedAngle(2));
        if (frames == 30) {
            EXPECT_LT(signedAngle(1), -45);
            EXPECT_GT(signedAngle(3), 45);
        }
    }
    EXPECT_LT(low, -1);
    EXPECT_GT(high, 91);
    expectTurnedAtOnce();
    size_t saves = h.log.count("Settings Save.");
    EXPECT_TRUE(push().empty());  // a later push does nothing
    EXPECT_FALSE(h.active("/Train/lever"));
    EXPECT_EQ(h.log.count("Settings Save."), saves);
}

TEST_F(Train, LaterVisitsAndRestartsShowTheWheelsAtTheirEndAngles) {
    Settings::data.set("issBattery", 1);
    push();
    h.run(0.1);
    h.obj("/Train").setActive(false);  // left before the wheels turn
    h.run(1.5);
    h.obj("/Train").setActive(true);
    expectTurnedAtOnce();
    EXPECT_FALSE(h.active("/Train/lever"));
    h.restart(kTrain);
    expectTurnedAtOnce();
}

TEST(TrainScene, ASwitchWithFewerThanThreeWheelsIsRejected) {
    hk::test::expectRejected(kTrain, "wheels: [../wheel1, ../wheel2, ../wheel3]", "wheels: [../wheel1, ../wheel2]",
                             "the switch turns three wheels");
}

}  // namespace
