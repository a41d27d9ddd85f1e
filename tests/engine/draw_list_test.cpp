// From the scene to window pixels and back: the design fit with bars,
// cameras, drawing order, the overlay, taps through the window's mapping,
// and the marks that tell a host when a new picture is needed.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/View.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::DrawItem;
using engine::Rect;
using engine::Vec2;

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

TEST(DesignFit, TheWholeDesignFitsCentredWithBarsWhereTheShapeDiffers) {
    struct Case {
        Vec2 window;
        Rect viewport;
        float scale;
    };
    const Case cases[] = {
        {{900, 1600}, {0, 0, 900, 1600}, 1},
        {{450, 800}, {0, 0, 450, 800}, 0.5f},
        {{1000, 1000}, {218.75f, 0, 562.5f, 1000}, 0.625f},     // bars left and right
        {{450, 1000}, {0, 100, 450, 800}, 0.5f},                 // bars above and below
    };
    for (const Case& c : cases) {
        engine::View v = engine::designFit(c.window);
        EXPECT_EQ(v.viewport, c.viewport) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_TRUE(near(v.toWindow({0, 0}), {c.viewport.x, c.viewport.y}));
        EXPECT_TRUE(near(v.toDesign(v.toWindow({800, 123})), {800, 123}));
    }
}

const char* kCameraScene = R"(
objects:
  - name: Back
    position: [0, 0]
    components: {Camera: {depth: -99, background: "#ff0000", drawsObjects: false}}
  - name: Main
    position: [450, 800]
    components: {Camera: {viewport: [0.25, 0, 0.5, 1], orthographicSize: 400, background: "#000080"}}
  - name: Room
    children:
      - {name: Low, position: [450, 800], components: {Sprite: {picture: square.png, order: 1}}}
      - {name: High, position: [450, 800], components: {Sprite: {picture: square.png, order: 2}}}
      - {name: Same, position: [450, 800], components: {Sprite: {picture: square.png, order: 1}}}
      - {name: Off, active: false, components: {Sprite: {picture: square.png}}}
      - {name: Area, position: [450, 800], components: {TapArea: {size: [40, 40]}}}
  - name: Screen
    components: {Canvas: {}}
    children:
      - {name: Button, position: [450, 1000], components: {Sprite: {picture: square.png, order: -5}}}
)";

TEST(DrawList, CamerasByDepthThenTheRoomByOrderThenTheOverlayAboveIt) {
    auto e = hk::test::screenEngine();
    ASSERT_TRUE(e->loadSceneText(kCameraScene));
    e->frame();
    engine::PictureSizes sizes(hk::test::screenAssets() / "pictures");
    engine::DrawList list = engine::buildDrawList(e->scene(), {800, 800}, sizes);
    ASSERT_EQ(list.items.size(), 6u);
    // The background camera clears the window red and draws nothing.
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Fill);
    EXPECT_EQ(list.items[0].clip, (Rect{0, 0, 800, 800}));
    EXPECT_EQ(list.items[0].color, (engine::Color{1, 0, 0, 1}));
    // The main camera clears its viewport; 800 design units high in 800 pixels.
    EXPECT_EQ(list.items[1].clip, (Rect{200, 0, 400, 800}));
    // Order first, then the tree: Low, Same, High; the 40-pixel square at
    // the camera's centre.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(list.items[i].kind, DrawItem::Kind::Picture);
        EXPECT_TRUE(near(list.items[i].centre, {400, 400}));
        EXPECT_TRUE(near(list.items[i].size, {40, 40}));
    }
    // The overlay comes last whatever its order, through the main camera.
    EXPECT_TRUE(near(list.items[5].centre, {400, 600}));

    // Taps go through the same mapping: the window's centre is the area.
    engine::View main = engine::mainView(e->scene(), {800, 800});
    ASSERT_NE(e->hitTest(main.toDesign({400, 400})), nullptr);
    EXPECT_EQ(e->hitTest(main.toDesign({400, 400}))->object().name(), "Area");
    EXPECT_EQ(e->hitTest(main.toDesign({400, 440})), nullptr);  // 40 design units below: outside
}

TEST(DrawList, WithoutACameraTapsInTheWindowFindTheDesignPointsTheyCover) {
    hk::test::Harness h;
    h.loadAsset("demo");
    const Vec2 window{1000, 1000};  // bars left and right
    engine::View view = engine::mainView(h.engine().scene(), window);
    struct Case {
        Vec2 pixel;
        const char* hit;
    };
    // The arrow to the east at design (800, 800) lies at pixel
    // (218.75 + 0.625 * 800, 0.625 * 800).
    const Case cases[] = {{{718.75f, 500}, "ToE"}, {{100, 500}, "-"}, {{580.0f, 880}, "Spin"}};
    for (const Case& c : cases) {
        engine::TapArea* a = h.engine().hitTest(view.toDesign(c.pixel));
        EXPECT_EQ(a ? a->object().name() : std::string("-"), c.hit) << c.pixel.x << "," << c.pixel.y;
    }
}

// A host skips the drawing when nothing was marked. Whatever changes the
// picture must mark: walking the demo and turning its dial, every frame
// that is not marked draws the same list as the one before.
TEST(DrawList, EveryChangeThatShowsMarksTheFrame) {
    hk::test::Harness h;
    h.loadAsset("demo");
    engine::PictureSizes sizes(h.engine().assets() / "pictures");
    engine::DrawList last = engine::buildDrawList(h.engine().scene(), {450, 800}, sizes);
    h.engine().takeChanged();
    int marked = 0, frames = 0;
    auto step = [&] {
        h.frame();
        ++frames;
        engine::DrawList now = engine::buildDrawList(h.engine().scene(), {450, 800}, sizes);
        if (h.engine().takeChanged())
            ++marked;
        else
            ASSERT_EQ(now, last) << "frame " << frames << " changed the picture without a mark";
        last = std::move(now);
    };
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(marked, 0) << "a still scene marks nothing";
    h.tap("/Frames/room/N/ToE");
    step();
    h.tap("/Screen/Bar/Spin");
    for (int i = 0; i < 60; ++i) step();
    EXPECT_GE(marked, 30) << "the dial's turn is drawn as it goes";
    int before = marked;
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(marked, before) << "still again once the dial stopped";
}

TEST(PictureSize, ReadFromThePngHeaderOrTheSvgRootElement) {
    auto dir = hk::test::screenAssets() / "pictures";
    EXPECT_EQ(engine::readPictureSize(dir / "square.png"), (Vec2{40, 40}));
    EXPECT_EQ(engine::readPictureSize(dir / "bg.svg"), (Vec2{900, 1600}));
    EXPECT_EQ(engine::readPictureSize(dir / "badge.svg"), (Vec2{100, 100}));  // from its viewBox
    EXPECT_EQ(engine::readPictureSize(dir / "missing.png"), (Vec2{0, 0}));
}

}  // namespace
