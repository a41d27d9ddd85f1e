// How long frames have nothing to do by time alone (Engine::idleUntil),
// what a resting loop sleeps by: the next routine, the first component's
// own time, or now while anything needs the next frame; and, in the real
// room, that nothing on screen changes before the time it names.

#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSetup.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "panels/BombTimer.h"
#include "tests/support/Harness.h"

namespace {

// An update of its own, without saying when it has work: every frame.
class EveryFrame : public engine::Component {
public:
    static void describe(engine::ClassInfo<EveryFrame>&) {}
    void update(float) override {}
};
HK_COMPONENT(EveryFrame);

// One that looks at other things only.
class Watcher : public engine::Component {
public:
    static void describe(engine::ClassInfo<Watcher>&) {}
    void update(float) override {}
    double idleFor() const override { return engine::kNotByTime; }
};
HK_COMPONENT(Watcher);

engine::Routine sleep(double seconds) { co_await engine::wait(seconds); }

TEST(IdleUntil, TheNextRoutineOrComponentTimeOrNowWhileTheNextFrameHasWork) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - {name: W, components: {Watcher: {}}}
  - {name: Busy, active: false, components: {EveryFrame: {}}}
  - {name: Knob}
  - name: Swing
    active: false
    components:
      Animation: {loop: true, length: 2, events: [{time: 0, rotation: 0}, {time: 0.5, rotation: 5}]}
)");
    engine::Engine& e = h.engine();
    EXPECT_TRUE(std::isinf(e.idleUntil())) << "only a watcher: nothing comes by time";

    h.obj("/W").get<Watcher>()->startRoutine(sleep(0.5), "sleep");
    EXPECT_DOUBLE_EQ(e.idleUntil(), e.time() + 0.5);

    h.obj("/Swing").setActive(true);
    EXPECT_DOUBLE_EQ(e.idleUntil(), e.time()) << "not started yet";
    h.frame();  // its first pose, at 0
    EXPECT_NEAR(e.idleUntil() - e.time(), 0.5 - engine::kFrameTime, 1e-6) << "the next pose";
    h.run(0.6);  // past it: the loop's next turn comes first
    EXPECT_NEAR(e.idleUntil() - e.time(), 2 - 0.6 - engine::kFrameTime, 1e-4);
    h.obj("/Swing").setActive(false);
    double routine = e.idleUntil();

    e.post([] {});
    EXPECT_DOUBLE_EQ(e.idleUntil(), e.time()) << "posted work";
    h.frame();
    EXPECT_DOUBLE_EQ(e.idleUntil(), routine);
    engine::RotateTo turn;
    turn.angle = 90;
    e.tweens().rotateTo(h.obj("/Knob"), turn);
    EXPECT_DOUBLE_EQ(e.idleUntil(), e.time()) << "a tween";
    h.run(1.1);
    h.obj("/Busy").setActive(true);
    h.frame();
    EXPECT_DOUBLE_EQ(e.idleUntil(), e.time()) << "an update that works every frame";
}

// Runs the room for `seconds`, each time up to the time idleUntil names:
// the frames before it show no change. Returns the changes at those times.
int changesAtTheirTimes(hk::test::Harness& h, double seconds) {
    engine::Engine& e = h.engine();
    double end = e.time() + seconds;
    int changes = 0;
    while (e.time() < end) {
        double until = e.idleUntil();
        e.takeChanged();
        while (e.time() + engine::kFrameTime < until - 1e-6 && e.time() < end) {
            e.frame();
            EXPECT_FALSE(e.takeChanged()) << "a change at " << e.time() << " s, before " << until << " s";
        }
        e.frame();
        changes += e.takeChanged() ? 1 : 0;
    }
    return changes;
}

void show(hk::test::Harness& h, const std::string& from, const std::string& to) {
    h.obj(from).setActive(false);
    h.obj(to).setActive(true);
    h.run(0.5);
}

TEST(IdleUntil, InTheRoomNothingChangesBeforeTheTimeItNames) {
    hk::test::Harness h;
    ASSERT_TRUE(hk::startScene(h.engine(), "main"));
    h.run(3);  // the banner has loaded
    EXPECT_GT(h.engine().idleUntil() - h.engine().time(), 20) << "the north wall: nothing until the banner turns";
    EXPECT_LE(changesAtTheirTimes(h, 5), 2) << "the north wall, standing still";
    show(h, "/Frames/walls/N", "/Frames/north/Clock");
    EXPECT_GE(changesAtTheirTimes(h, 2), 20) << "the pendulum, twelve poses a second";
    show(h, "/Frames/north/Clock", "/Frames/south/BombPanel");
    h.obj("/Bomb").get<hk::BombTimer>()->StartTimer();
    int seconds = changesAtTheirTimes(h, 3.05);
    EXPECT_GE(seconds, 3) << "the countdown, a second at a time";
    EXPECT_LE(seconds, 4);
}

}  // namespace
