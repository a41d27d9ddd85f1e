// The clock display: none of its pictures on activation, exactly one after
// each number, and none for a number it has no picture for.

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

const char* kClock = R"(
objects:
  - name: Face
    children:
      - name: hands
        components: {clockPanel: {objs: [h0, h1, h2]}}
        children: [{name: h0}, {name: h1}, {name: h2}]
)";

// Lists the numbers of all pictures that are on, so two left on together would give "01" and fail.
// It reads activeSelf, which does not depend on the parents.
std::string shown(hk::test::Harness& h) {
    std::string out;
    for (int i = 0; i < 3; ++i)
        if (h.obj("/Face/hands/h" + std::to_string(i)).activeSelf()) out += std::to_string(i);
    return out;
}

TEST(ClockPanel, ShowsOnePictureANumberAndNoneOnEachActivation) {
    hk::test::Harness h;
    h.load(kClock);
    EXPECT_EQ(shown(h), "");
    struct Step {
        int32_t no;
        // The repeated 0 must leave its picture on instead of toggling it, and a number outside 0
        // to 2 must also take away the picture before it.
        const char* shown;
    } steps[] = {{2, "2"}, {0, "0"}, {0, "0"}, {1, "1"}, {3, ""}, {-1, ""}};
    for (const Step& s : steps) {
        engine::send(h.obj("/Face/hands"), "ButtonPress", s.no);
        EXPECT_EQ(shown(h), s.shown) << s.no;
    }
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "/Face/hands: no picture 3"));
    engine::send(h.obj("/Face/hands"), "ButtonPress", int32_t(1));
    // Switches the parent, not the panel itself: becoming active again through a parent has to
    // clear picture 1 too.
    h.obj("/Face").setActive(false);
    h.obj("/Face").setActive(true);
    EXPECT_EQ(shown(h), "");
    engine::send(h.obj("/Face/hands"), "ButtonPress", int32_t(2));
    engine::send(h.obj("/Face/hands"), "hideAll");
    EXPECT_EQ(shown(h), "");
}

TEST(ClockPanel, AnUnsetPictureIsRejected) {
    // `~` is YAML's null, so the list keeps three entries and the message names the empty one by
    // its index, counted from 0.
    hk::test::expectRejected(kClock, "objs: [h0, h1, h2]", "objs: [h0, ~, h2]", "hands: picture 1 is not set");
}

}  // namespace
