// A shadow follows its target sideways in scene space, keeping its own
// height, and a still shadow asks for no new picture.

#include <gtest/gtest.h>

#include "engine/Engine.h"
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
