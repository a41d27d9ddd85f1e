// A shadow follows its target sideways in scene space, keeping its own
// height, and a still shadow asks for no new picture.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "state/Settings.h"
#include "tests/support/Harness.h"

namespace {

// Both under offset parents, so that local and scene positions differ.
const char* kClock = R"(
objects:
  - name: Pendulum
    position: [20, 0]
    children: [{name: bob, position: [430, 900]}]
  - name: Floor
    position: [100, 50]
    children:
      - {name: shadow, position: [0, 1028], components: {moveShadow: {target: /Pendulum/bob}}}
)";

TEST(MoveShadow, FollowsTheTargetSidewaysInSceneSpaceAndKeepsItsHeight) {
    hk::test::Harness h;
    h.load(kClock);
    engine::Object& shadow = h.obj("/Floor/shadow");
    EXPECT_EQ(shadow.worldPosition(), (engine::Vec2{450, 1078}));
    h.obj("/Pendulum/bob").setLocalPosition({580, 700});
    h.frame();
    EXPECT_EQ(shadow.worldPosition(), (engine::Vec2{600, 1078}));
    EXPECT_EQ(shadow.localPosition(), (engine::Vec2{500, 1028}));
    h.frame();
    h.engine().takeChanged();
    h.frame();
    EXPECT_FALSE(h.engine().takeChanged());
}

}  // namespace

namespace {

// The room's two shadows: under the swinging pendulum's bob, and under the
// clockwork turtle as it walks off the toolbox lid to beside the box.
TEST(MoveShadow, InTheRoomThePendulumsAndTheTurtlesShadowsGoWithThem) {
    hk::test::Harness h;
    ASSERT_TRUE(hk::startScene(h.engine(), "main"));
    h.frame();
    auto x = [&](const char* path) { return h.obj(path).worldPosition().x; };

    h.obj("/Frames/walls/N").setActive(false);
    h.obj("/Frames/north/Clock").setActive(true);
    float low = 1e9, high = -1e9;
    for (int i = 0; i < 120; ++i) {  // one period
        h.frame();
        EXPECT_FLOAT_EQ(x("/Frames/north/Clock/pendShadow"), x("/Frames/north/Clock/pendBob/bob"));
        low = std::min(low, x("/Frames/north/Clock/pendShadow"));
        high = std::max(high, x("/Frames/north/Clock/pendShadow"));
    }
    EXPECT_LT(low, 450 - 20);  // 115 px below the pivot, 12 degrees to each side
    EXPECT_GT(high, 450 + 20);
    h.obj("/Frames/north/Clock").setActive(false);

    hk::Settings::data.set("issHeart", 1);
    h.obj("/Frames/west/Toolbox").setActive(true);
    h.frame();
    const char* shadow = "/Frames/west/Toolbox/picTurtleAside/turtleShadow";
    EXPECT_NEAR(x(shadow), 450, 1);
    h.run(0.3);
    EXPECT_GT(x(shadow), 500);
    EXPECT_LT(x(shadow), 680);
    h.run(0.4);
    EXPECT_NEAR(x(shadow), 720, 1e-3);
    EXPECT_FLOAT_EQ(x(shadow), x("/Frames/west/Toolbox/picTurtleAside/turtle"));
}

}  // namespace
