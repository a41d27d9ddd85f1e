// Timed routines and tweens on the fixed clock, and the clock held for one
// object (a full-screen video).

#include <gtest/gtest.h>

#include <thread>

#include "engine/Describe.h"
#include "engine/Messages.h"
#include "tests/support/Harness.h"

namespace {

// Waiter's routines and its Done operation append here, so the order of entries is the order of
// execution. It outlives a single test, so each test that reads it clears it first, after loading
// its scene.
std::vector<std::string> g_steps;

class Waiter : public engine::Component {
public:
    static void describe(engine::ClassInfo<Waiter>& c) {
        c.routine("Twice", &Waiter::Twice);
        c.operation("Done", &Waiter::Done);
        // The same method is registered a second time, as an operation, so that a message can
        // start the routine as well as a lookup by routine name.
        c.operation("StartByMessage", &Waiter::Twice);
    }
    engine::Routine Inner() {
        g_steps.push_back("inner");
        co_await engine::wait(0.5);
        g_steps.push_back("inner done");
    }
    engine::Routine Twice() {
        g_steps.push_back("start");
        co_await engine::wait(0.1);
        g_steps.push_back("after 0.1");
        // Inner runs at once up to its own wait, so "inner" lands in the same frame as "after
        // 0.1"; Twice resumes only when Inner has finished.
        co_await Inner();
        g_steps.push_back("end");
    }
    // Not registered in describe, so a test has to pass the routine object itself. Deactivating
    // the object does not unwind the body that is running: it goes on to the next co_await and
    // ends there.
    engine::Routine HideSelfThenGoOn() {
        object().setActive(false);
        g_steps.push_back("still running");
        co_await engine::wait(0.1);
        g_steps.push_back("never");
    }
    // The frame number is only there to help read a failure; the tests check how many entries
    // there are, not their text.
    void Done() { g_steps.push_back("done at " + std::to_string(engine().frameCount())); }
};
HK_COMPONENT(Waiter);

// Counts the frame time and fixed steps it gets.
class Ticker : public engine::Component {
public:
    static void describe(engine::ClassInfo<Ticker>&) {}
    void update(float dt) override { seconds += dt; }
    void fixedStep() override { ++steps; }
    float seconds = 0;
    int steps = 0;
};
HK_COMPONENT(Ticker);

// W and Knob stand outside Card while film is its child, so holding the clock for Card must keep
// film's Ticker running and stop the one on W.
const char* kScene = R"(
objects:
  - name: W
    components: {Waiter: {}, Ticker: {}}
  - name: Knob
  - name: Card
    children: [{name: film, components: {Ticker: {}}}]
)";

TEST(Routines, WaitInGameTimeAndAwaitSubRoutines) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    h.obj("/W").get<Waiter>()->startRoutine("Twice");
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start"}));  // runs at once to its first wait
    // Five frames of 1/60 s, one short of the 0.1 s wait.
    h.run(5.0 / 60);
    EXPECT_EQ(g_steps.size(), 1u);
    h.frame();  // 6 frames: 0.1 s
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start", "after 0.1", "inner"}));
    // Thirty frames end Inner's 0.5 s wait, and Twice then runs to its end in the same frame.
    h.run(0.5);
    EXPECT_EQ(g_steps.back(), "end");
}

TEST(Routines, EndWithTheirObjectAndARunningOneStopsAtItsNextWait) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    auto* w = h.obj("/W").get<Waiter>();
    w->startRoutine("Twice");
    h.obj("/W").setActive(false);
    // Becoming active again must not revive the routine: the second run would otherwise add "after
    // 0.1".
    h.obj("/W").setActive(true);
    h.run(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start"}));
    g_steps.clear();
    w->startRoutine(w->HideSelfThenGoOn(), "HideSelf");
    h.run(1);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"still running"}));
    // Both routines are gone from the engine's list, not merely parked.
    EXPECT_EQ(h.engine().routines().count(), 0u);
}

TEST(Routines, AnOperationReturningARoutineStartsIt) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    // No frame is run here, so "start" shows that the routine begins within the send itself.
    engine::send(h.obj("/W"), "StartByMessage");
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start"}));
}

TEST(Tweens, TurnTheShorterWayAndCompleteExactlyOnce) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    auto& knob = h.obj("/Knob");
    knob.setLocalRotation(-135);  // 225 in scene space
    // W is told "Done" on completion, so the entries in g_steps count how often the tween
    // completes.
    h.engine().tweens().rotateTo(knob, {0, 0.3f, engine::Ease::OutExpo, h.obj("/W").ref(), "Done"});
    h.frame();
    // The shorter way from 225 to 360 goes up, through 270.
    float a = knob.worldRotation();
    // Up to 360 is 135 degrees, down to 0 is 225; a tween going the longer way would already be
    // below 225.
    EXPECT_GT(a, 225);
    h.run(0.3);
    EXPECT_NEAR(knob.worldRotation(), 0, 1e-3);
    // A further second past the end gives a repeated completion time to show up.
    h.run(1);
    ASSERT_EQ(g_steps.size(), 1u);
}

// A given direction holds even where the shorter way goes the other way,
// and decides a half turn.
TEST(Tweens, AGivenDirectionTurnsThatWay) {
    struct Case {
        float from, to;
        engine::Turn turn;
        float halfWay;  // the scene angle half way through, linear
    };
    // Counter-clockwise raises the angle. From 10 to 350 the shorter way is 20 degrees down, half
    // way at 0; counter-clockwise it is 340 up, half way at 10 + 170 = 180. An exact half turn
    // with Shorter goes up.
    const Case cases[] = {
        {0, 180, engine::Turn::Shorter, 90},          {0, -180, engine::Turn::Clockwise, 270},
        {0, 180, engine::Turn::CounterClockwise, 90}, {10, 350, engine::Turn::Shorter, 0},
        {10, 350, engine::Turn::CounterClockwise, 180}, {350, 10, engine::Turn::Clockwise, 180},
    };
    for (const Case& c : cases) {
        hk::test::Harness h;
        h.load(kScene);
        auto& knob = h.obj("/Knob");
        knob.setLocalRotation(c.from);
        // The duration stays at its default, and the two half-second frames below rely on that
        // being one second.
        engine::RotateTo spec;
        spec.angle = c.to;
        spec.ease = engine::Ease::Linear;
        spec.turn = c.turn;
        h.engine().tweens().rotateTo(knob, spec);
        h.engine().frame(0.5f);
        EXPECT_NEAR(knob.worldRotation(), c.halfWay, 1e-3) << c.from << " to " << c.to;
        h.engine().frame(0.5f);
        // The target may be given as -180 while worldRotation reports 180, so it is normalized
        // before comparing.
        EXPECT_NEAR(knob.worldRotation(), engine::normalizeDegrees(c.to), 1e-3) << c.from << " to " << c.to;
    }
}

TEST(Tweens, ACancelledTweenNeverCompletesAndZeroDurationEndsAtOnce) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    auto& knob = h.obj("/Knob");
    h.engine().tweens().rotateTo(knob, {90, 1, engine::Ease::OutExpo, h.obj("/W").ref(), "Done"});
    h.frame();
    // Deactivating the target cancels its tween, and activating it again does not bring it back;
    // the two seconds that follow outlast the tween's one.
    knob.setActive(false);
    knob.setActive(true);
    h.run(2);
    EXPECT_TRUE(g_steps.empty());
    h.engine().tweens().rotateTo(knob, {45, 0, engine::Ease::InOutBack, h.obj("/W").ref(), "Done"});
    h.frame();
    EXPECT_NEAR(knob.worldRotation(), 45, 1e-3);
    // Exactly one entry: the zero-length tween reported its end, and the cancelled one still has
    // not.
    EXPECT_EQ(g_steps.size(), 1u);
}

TEST(Tweens, EasingsStartAndEndWhereTheyShould) {
    // The tolerance is tight enough to matter for OutExpo: the bare formula 1 - 2^(-10t) gives
    // about 0.999 at t = 1, which would leave a tween short of its target.
    for (auto e : {engine::Ease::OutExpo, engine::Ease::InOutBack, engine::Ease::Linear}) {
        EXPECT_NEAR(engine::applyEase(e, 0), 0, 1e-6);
        EXPECT_NEAR(engine::applyEase(e, 1), 1, 1e-6);
    }
    // Back easing overshoots below 0 early on and above 1 late.
    EXPECT_LT(engine::applyEase(engine::Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(engine::applyEase(engine::Ease::InOutBack, 0.9f), 1);
}

}  // namespace

namespace {

// A timeline's keys call by name or set a pose that holds until the next
// key; a looping one goes round, and each activation starts it over.
TEST(Animation, KeysCallOperationsAndSetPosesThatHoldTillTheNext) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: W
    components:
      Waiter: {}
      Animation:
        loop: true
        length: 1
        events:
          - {time: 0, rotation: 0, position: [0, 0]}
          - {time: 0.25, rotation: 30}
          - {time: 0.5, position: [10, 5], call: Done}
)");
    g_steps.clear();
    auto& w = h.obj("/W");
    h.run(0.2);
    EXPECT_FLOAT_EQ(w.localRotation(), 0);
    h.run(0.1);
    EXPECT_FLOAT_EQ(w.localRotation(), 30);
    EXPECT_EQ(w.localPosition(), (engine::Vec2{0, 0}));
    h.run(0.25);
    // At 0.55 s the key at 0.5 has moved the object and called Done. It names no rotation, so the
    // 30 from the key before stays.
    EXPECT_EQ(w.localPosition(), (engine::Vec2{10, 5}));
    EXPECT_FLOAT_EQ(w.localRotation(), 30);
    EXPECT_EQ(g_steps.size(), 1u);
    h.run(0.5);  // round again: back to the first pose
    EXPECT_FLOAT_EQ(w.localRotation(), 0);
    EXPECT_EQ(w.localPosition(), (engine::Vec2{0, 0}));
    // This brings the second round to about 0.25 s, where the rotation key is due, so a timeline
    // that merely carried on would show 30 after the next frame.
    h.run(0.2);
    w.setActive(false);
    w.setActive(true);
    h.frame();
    EXPECT_FLOAT_EQ(w.localRotation(), 0);  // started over

    engine::LogCapture problems;
    // A key with nothing but a time makes the whole scene fail to load.
    EXPECT_FALSE(h.engine().loadSceneText("objects: [{name: A, components: {Animation: {events: [{time: 1}]}}}]"));
    EXPECT_TRUE(problems.contains("neither calls an operation nor sets a pose"));
}

TEST(Post, WorkFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    hk::test::Harness h;
    h.load(kScene);
    std::vector<int> order;
    // Joining first ensures the work is queued before the frame runs, and the empty order below
    // shows that post did not run it on the calling thread.
    std::thread([&] { h.engine().post([&] { order.push_back(1); }); }).join();
    // The exception must be logged and go no further than the frame that runs the work.
    h.engine().post([] { throw std::runtime_error("posted failure"); });
    EXPECT_TRUE(order.empty());
    h.frame();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "posted failure"));
    h.frame();
    EXPECT_EQ(order.size(), 1u);  // once
}

// While the clock is held for an object, only that object's components run:
// routines, tweens, fixed steps and every other component wait, and go on
// from where they were when it is released, or when the holder is gone.
TEST(HeldTime, OnlyTheHolderRunsAndTheRestGoesOnWhereItStood) {
    hk::test::Harness h;
    h.load(kScene);
    g_steps.clear();
    auto* outside = h.obj("/W").get<Ticker>();
    auto* film = h.obj("/Card/film").get<Ticker>();
    h.obj("/W").get<Waiter>()->startRoutine("Twice");
    auto& knob = h.obj("/Knob");
    h.engine().tweens().rotateTo(knob, {90, 1, engine::Ease::Linear, {}, ""});
    // Half of Twice's first wait has passed when the clock is held.
    h.run(0.05);
    double clock = h.engine().time();
    float turned = knob.worldRotation(), ticked = outside->seconds, filmed = film->seconds;
    int steps = outside->steps;

    h.engine().holdTime(h.obj("/Card"));
    EXPECT_TRUE(h.engine().timeHeld());
    h.run(2);
    // Exact equality is meant: a held clock does not advance at all.
    EXPECT_EQ(h.engine().time(), clock);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start"}));
    EXPECT_EQ(knob.worldRotation(), turned);
    EXPECT_EQ(outside->seconds, ticked);
    EXPECT_EQ(outside->steps, steps);
    // The film also ticked before the hold, so only the difference counts.
    EXPECT_NEAR(film->seconds - filmed, 2, 1e-3);

    h.engine().releaseTime();
    h.run(0.05);
    // 0.05 s before the hold and 0.05 s after make up the wait. Had it started over, "after 0.1"
    // would be missing; had the held seconds counted, the routine would have ended.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"start", "after 0.1", "inner"}));  // 0.1 s in all
    EXPECT_GT(outside->seconds, ticked);

    clock = h.engine().time();
    h.engine().holdTime(h.obj("/Card"));
    // The holder goes without releaseTime being called; the next frame has to let go of the clock
    // by itself.
    h.obj("/Card").destroy();
    h.frame();
    EXPECT_FALSE(h.engine().timeHeld());
    h.frame();
    EXPECT_GT(h.engine().time(), clock);
}

}  // namespace
