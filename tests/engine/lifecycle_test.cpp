// Lifecycle order, activation walks that change the tree, and destruction.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Describe.h"
#include "engine/Messages.h"
#include "tests/support/Harness.h"

namespace {

// Shared by the recording components below, so one list shows the order of calls across objects.
// Tests clear it just before the step they look at.
std::vector<std::string> g_calls;

// Writes every callback it gets into g_calls as "object:hook".
class Recorder : public engine::Component {
public:
    // Looked up from the component's own object, and "." names that object itself. The result is
    // used unchecked, so the path has to lead somewhere.
    std::string deactivateOnActive;  // a path to hide when this becomes active
    static void describe(engine::ClassInfo<Recorder>& c) { c.field("deactivateOnActive", &Recorder::deactivateOnActive); }
    void note(const char* hook) { g_calls.push_back(object().name() + ":" + hook); }
    void created() override { note("created"); }
    void becameActive() override {
        // Noted before anything is hidden, so that "active" stands ahead of the "inactive" it
        // causes.
        note("active");
        if (!deactivateOnActive.empty()) object().find(deactivateOnActive)->setActive(false);
    }
    void started() override { note("started"); }
    void update(float) override { note("update"); }
    void becameInactive() override { note("inactive"); }
    void destroyed() override { note("destroyed"); }
};
HK_COMPONENT(Recorder);
// The frame loop visits only classes with an update (or fixedStep) of their own.
static_assert(engine::ownsUpdate<Recorder>() && !engine::ownsFixedStep<Recorder>());

// D starts out hidden and so shows which hooks an object gets that was never active.
const char* kTree = R"(
objects:
  - name: A
    components: {Recorder: {}}
    children:
      - name: B
        components: {Recorder: {}}
        children:
          - {name: C, components: {Recorder: {}}}
      - name: D
        active: false
        components: {Recorder: {}}
)";

TEST(Lifecycle, LoadDeliversCreatedActiveThenStartBeforeFirstUpdate) {
    hk::test::Harness h;
    g_calls.clear();
    // Loads through the engine and not the harness's load(), after which components have already
    // been started, as the next test's calls show.
    ASSERT_TRUE(h.engine().loadSceneText(kTree));
    // The walk finishes an object, created and then active, before it goes to its children. D is
    // missing because it is hidden: created waits for the first activation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:created", "A:active", "B:created", "B:active", "C:created",
                                                 "C:active"}));
    g_calls.clear();
    h.frame();
    // Every start comes before the first update, so an update can rely on what other objects set
    // up in started().
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:started", "B:started", "C:started", "A:update", "B:update",
                                                 "C:update"}));
}

TEST(Lifecycle, DeactivationReachesTheSubtreeInTreeOrderAndStartRunsOnce) {
    hk::test::Harness h;
    h.load(kTree);
    g_calls.clear();
    // Only B is switched, but C below it hears of it too, parent first.
    h.obj("/A/B").setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:inactive", "C:inactive"}));
    g_calls.clear();
    h.obj("/A/B").setActive(true);
    h.frame();
    // No second created or started.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:active", "C:active", "A:update", "B:update", "C:update"}));
    // An inactive child under an activated parent stays quiet until shown.
    EXPECT_FALSE(h.active("/A/D"));
}

TEST(Lifecycle, AnObjectThatHidesItselfWhileBeingShownStopsTheWalk) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: Root
    children:
      - name: Sel
        active: false
        components: {Recorder: {deactivateOnActive: "."}}
        children:
          - {name: Inner, components: {Recorder: {}}}
)");
    g_calls.clear();
    h.obj("/Root/Sel").setActive(true);
    // The hiding happens inside Sel's own active hook. The walk then finds Sel hidden and does not
    // go down, so Inner is not even created.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Sel:created", "Sel:active", "Sel:inactive"}));
    EXPECT_FALSE(h.active("/Root/Sel/Inner"));
}

TEST(Lifecycle, DestructionWaitsForASafePointAndSkipsNeverCreatedComponents) {
    hk::test::Harness h;
    h.load(kTree);
    g_calls.clear();
    h.obj("/A").destroy();
    // destroy() only asks for the end; no hook runs until the next frame.
    EXPECT_TRUE(g_calls.empty());
    h.frame();
    // The whole subtree goes inactive before the first object is destroyed, so each destroyed()
    // runs when all of them are already quiet. D was never created and gets neither call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:inactive", "B:inactive", "C:inactive", "A:destroyed",
                                                 "B:destroyed", "C:destroyed"}));
    EXPECT_EQ(h.engine().scene().findByName("A"), nullptr);
}

TEST(Lifecycle, KeptObjectsSurviveASceneChangeAndRuntimeComponentsStartAtOnce) {
    hk::test::Harness h;
    h.load(kTree);
    // Keeping C takes it out of its parents: after the change it is found at the root as /C, while
    // A is gone.
    h.engine().scene().keep(h.obj("/A/B/C"));
    ASSERT_TRUE(h.engine().loadSceneText("objects: [{name: Other}]", "next"));
    EXPECT_NE(h.engine().scene().findPath("/C"), nullptr);
    EXPECT_EQ(h.engine().scene().findPath("/A"), nullptr);
    g_calls.clear();
    h.obj("/Other").add<Recorder>();
    // Both hooks run inside add() itself, as no frame has passed. For the same reason started is
    // not in the list yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Other:created", "Other:active"}));
}

// Records its hooks like Recorder, takes messages, and can take itself off
// its object as soon as it is created.
class Leaver : public engine::Component {
public:
    bool leaveWhenCreated = false;
    static void describe(engine::ClassInfo<Leaver>& c) {
        c.field("leaveWhenCreated", &Leaver::leaveWhenCreated);
        // Registered by name, so that send() could reach it while the component is on its object.
        c.operation("Ping", &Leaver::Ping);
    }
    // Uses a fixed prefix instead of the object's name, because a Recorder on the same object
    // would otherwise write the same entries.
    void note(const char* hook) { g_calls.push_back("Leaver:" + std::string(hook)); }
    void created() override {
        note("created");
        // Removes itself from inside its own hook, as the last step, so nothing of the component
        // is used afterwards.
        if (leaveWhenCreated) object().remove(*this);
    }
    void becameActive() override { note("active"); }
    void started() override { note("started"); }
    void update(float) override { note("update"); }
    void becameInactive() override { note("inactive"); }
    void destroyed() override { note("destroyed"); }
    void Ping() { note("ping"); }
};
HK_COMPONENT(Leaver);

TEST(Lifecycle, AComponentTakenOffItsObjectEndsAsIfDestroyedAndHearsNothingMore) {
    // Taken off while being created: no activation, and the walk goes on to
    // the object's next component.
    hk::test::Harness h;
    g_calls.clear();
    ASSERT_TRUE(h.engine().loadSceneText(R"(
objects:
  - name: X
    components:
      - Leaver: {leaveWhenCreated: true}
      - Recorder: {}
)"));
    h.frame();
    // The Leaver was never active, so it is destroyed without an inactive call first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Leaver:created", "Leaver:destroyed", "X:created", "X:active",
                                                 "X:started", "X:update"}));
    EXPECT_EQ(h.obj("/X").get<Leaver>(), nullptr);
    EXPECT_EQ(h.obj("/X").components().size(), 1u);

    // Taken off once running: inactive and destroyed once, then no update,
    // no message and nothing more when its object goes.
    h.load("objects: [{name: Y, components: {Leaver: {}}}]");
    // Fetched before the removal, which needs a reference to it. The pointer is not used again
    // after that.
    Leaver* leaver = h.obj("/Y").get<Leaver>();
    ASSERT_NE(leaver, nullptr);
    g_calls.clear();
    h.obj("/Y").remove(*leaver);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Leaver:inactive", "Leaver:destroyed"}));
    g_calls.clear();
    h.frame();
    // The result 0 tells that nothing took the message.
    EXPECT_EQ(engine::send(h.obj("/Y"), "Ping"), 0);
    // The object's own end must not bring a second destroyed for the component that already left
    // it.
    h.obj("/Y").destroy();
    h.frame();
    EXPECT_TRUE(g_calls.empty()) << ::testing::PrintToString(g_calls);
}

// Throws from every hook, routine and operation it has.
class Thrower : public engine::Component {
public:
    static void describe(engine::ClassInfo<Thrower>& c) {
        c.operation("Fail", &Thrower::Fail);
        c.routine("Later", &Thrower::Later);
    }
    // The text is the same everywhere, so the log lines differ only in the call that the engine
    // names.
    [[noreturn]] static void boom() { throw std::runtime_error("boom"); }
    void created() override { boom(); }
    void becameActive() override { boom(); }
    void started() override {
        // Started before the throw, or the routine would never run and Later would be missing from
        // the log.
        startRoutine("Later");
        boom();
    }
    void update(float) override { boom(); }
    void fixedStep() override { boom(); }
    void becameInactive() override { boom(); }
    void destroyed() override { boom(); }
    void onPress() override { boom(); }
    void onRelease() override { boom(); }
    void onTap() override { boom(); }
    void applicationPaused(bool) override { boom(); }
    void Fail() { boom(); }
    engine::Routine Later() {
        // Makes the function a coroutine and puts the throw after a wait, so that it is reported
        // under Later and not under started, which began it.
        co_await engine::wait(0);
        boom();
    }
};
HK_COMPONENT(Thrower);

TEST(ErrorBoundary, EveryCallIntoAComponentIsNamedByClassCallAndObjectPath) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: Room
    children:
      - name: Wall
        children:
          - name: Hotspot
            position: [100, 100]
            components: {TapArea: {size: [50, 50]}, Thrower: {}}
)");
    // Long enough for the update, the fixed step and the routine to come round. Each throw has to
    // be caught where the hook is called, since the component goes on getting its other hooks
    // after failing one.
    h.run(0.1);
    // One tap covers three hooks: press, release and tap.
    h.tap("/Room/Wall/Hotspot");
    // Losing the focus is what calls applicationPaused.
    h.engine().focus(false);
    engine::send(h.obj("/Room/Wall/Hotspot"), "Fail");
    // The last two hooks, becameInactive and destroyed, come only with the frame after this.
    h.obj("/Room/Wall/Hotspot").destroy();
    h.frame();
    for (const char* call : {"created", "becameActive", "started", "Later", "update", "fixedStep", "onPress",
                             "onRelease", "onTap", "applicationPaused", "Fail", "becameInactive", "destroyed"})
        EXPECT_TRUE(h.log.contains(engine::LogLevel::Error,
                                   std::string("boom (in Thrower.") + call + " of /Room/Wall/Hotspot)"))
            << call;
}

TEST(Transform, WorldValuesGoThroughTheParents) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: P
    position: [100, 100]
    rotation: 90
    scale: 2
    children:
      - {name: C, position: [10, 0], rotation: 10}
)");
    auto& c = h.obj("/P/C");
    // Counter-clockwise on screen with y down: +x turns to -y.
    EXPECT_NEAR(c.worldPosition().x, 100, 1e-3);
    // The child's (10, 0) is doubled to (20, 0), turned by 90 degrees to (0, -20) and added to
    // (100, 100), which gives (100, 80).
    EXPECT_NEAR(c.worldPosition().y, 80, 1e-3);
    // Rotations add up: 90 of the parent and 10 of its own.
    EXPECT_NEAR(c.worldRotation(), 100, 1e-3);
    EXPECT_FLOAT_EQ(c.worldScale().x, 2);
    // The parent's turn is taken off to get the local value: -45 - 90 = -135. Read back, the world
    // value is brought into the positive range, -45 + 360 = 315, while the local one keeps its
    // sign.
    c.setWorldRotation(-45);
    EXPECT_NEAR(c.worldRotation(), 315, 1e-3);
    EXPECT_NEAR(c.localRotation(), -135, 1e-3);
}

}  // namespace
