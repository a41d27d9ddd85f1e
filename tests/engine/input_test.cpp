// Hit testing and the press, release and tap hooks.

#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "tests/support/Harness.h"

namespace {

// Probes are made from the scene text and the test holds no pointer to them, so they report
// through this shared list.
std::vector<std::string> g_hits;

class Probe : public engine::Component {
public:
    void onPress() override { g_hits.push_back(object().name() + ":press"); }
    void onRelease() override { g_hits.push_back(object().name() + ":release"); }
    void onTap() override { g_hits.push_back(object().name() + ":tap"); }
};
HK_COMPONENT(Probe);

// Positions are centres: Under covers 0 to 200 both ways, Over 75 to 125, Button 170 to 190. Off
// comes after Over at the same place, so it would win at (100, 100) if switched-off areas counted.
const char* kScene = R"(
objects:
  - name: Room
    children:
      - {name: Under, position: [100, 100], components: {TapArea: {size: [200, 200]}, Probe: {}}}
      - {name: Over, position: [100, 100], components: {TapArea: {size: [50, 50]}, Probe: {}}}
      - {name: Off, position: [100, 100], components: {TapArea: {size: [50, 50], enabled: false}, Probe: {}}}
  - name: Screen
    components: {Canvas: {}}
    children:
      - {name: Button, position: [180, 180], components: {TapArea: {size: [20, 20]}, Probe: {}}}
)";

TEST(HitTest, TopmostShownAreaWinsAndSwitchedOffAreasLetTapsThrough) {
    hk::test::Harness h;
    h.load(kScene);
    auto hit = [&](float x, float y) {
        // A dash stands for no area, so that a miss compares and prints like a name.
        auto* a = h.engine().hitTest({x, y});
        return a ? a->object().name() : std::string("-");
    };
    EXPECT_EQ(hit(100, 100), "Over");   // later in the tree lies above
    EXPECT_EQ(hit(20, 20), "Under");
    EXPECT_EQ(hit(180, 180), "Button");  // the overlay lies above the room
    EXPECT_EQ(hit(300, 300), "-");
    h.obj("/Room/Over").setActive(false);
    EXPECT_EQ(hit(100, 100), "Under");  // hidden, and the switched-off one takes nothing
}

TEST(HitTest, ATapNeedsTheReleaseOverTheAreaWhereThePressBegan) {
    hk::test::Harness h;
    h.load(kScene);
    // The list outlives each test, so what earlier ones left is dropped first.
    g_hits.clear();
    h.engine().press({20, 20});
    h.engine().release({20, 20});
    h.engine().press({20, 20});
    // (400, 400) lies outside every area, yet Under gets the release because the press began
    // there.
    h.engine().release({400, 400});  // dragged off: the press ends, no tap
    EXPECT_EQ(g_hits, (std::vector<std::string>{"Under:press", "Under:release", "Under:tap", "Under:press",
                                                "Under:release"}));
}

}  // namespace
