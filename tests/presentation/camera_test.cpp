// Fitting the cameras to the screen: the orthographic size that keeps the
// design's width, the fixed viewport of a list of cameras, and the viewport
// kept at one aspect over a background camera, down to the picture drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/View.h"
#include "presentation/AspectCamera.h"
#include "presentation/CameraUtility.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/support/Harness.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Loads `yaml` with the screen at `screen` pixels.
void loadOn(hk::test::Harness& h, Vec2 screen, const std::string& yaml) {
    // The size is set before the load because CameraScript and CameraUtility read the screen only
    // once, as they start; set afterwards, it would come too late for them.
    h.engine().platform().screenSize = screen;
    h.load(yaml);
}

// Throws with the path when the object has no Camera, so callers can use the result without a null
// check. The reference belongs to the loaded scene, so fetch it again after another load.
engine::Camera& cameraAt(hk::test::Harness& h, const std::string& path) {
    auto* c = h.obj(path).get<engine::Camera>();
    if (!c) throw std::runtime_error(path + " has no Camera");
    return *c;
}

// Compares the four numbers one by one within float rounding, so a failure shows which side is
// off; `what` names the case.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.w, want.w) << what;
    EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

std::string size(Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

// The size grows with height / width measured against 16:9, which keeps the visible width at 900.
// On 1080 x 2160 the ratio is 2, and 2 / 1.7777778 = 1.125 gives size 900: 1800 units high and
// 1800 / 2 = 900 wide. On 1536 x 2048 the size is 600: 1200 high and 1200 / 1.3333334 = 900 wide.
TEST(CameraScript, ScalesTheSizeToTheScreensRatioAndLogsBoth) {
    struct Case {
        Vec2 screen;
        float factor;
        const char* log;
    };
    const Case cases[] = {
        {{1080, 2160}, 1.125f, "base:1.7777778 now:2"},
        {{1080, 1920}, 1.0f, "base:1.7777778 now:1.7777778"},
        {{1536, 2048}, 0.75f, "base:1.7777778 now:1.3333334"},
    };
    for (const Case& c : cases) {
        hk::test::Harness h;
        loadOn(h, c.screen, R"(
objects:
  - {name: Camera, position: [450, 800], components: {Camera: {orthographicSize: 800}, CameraScript: {}}}
)");
        EXPECT_FLOAT_EQ(cameraAt(h, "/Camera").orthographicSize, 800 * c.factor) << size(c.screen);
        // The expected text holds the ratios digit for digit, so a change in how floats are
        // printed fails here even when the size is right.
        EXPECT_TRUE(h.log.contains(engine::LogLevel::Info, c.log)) << ::testing::PrintToString(h.log.texts());
        // Only when created: a later change of the screen leaves it.
        h.engine().platform().screenSize = {900, 1600};
        h.run(0.1);
        EXPECT_FLOAT_EQ(cameraAt(h, "/Camera").orthographicSize, 800 * c.factor) << size(c.screen);
    }
}

// The scale is the smaller of screen width / width and screen height / height, so the whole shape
// fits. For 1080 x 1920 that is min(1080 / 512, 1920 / 612) = 2.109375; the height is 612 *
// 2.109375 / 1920 = 0.67236328 of the screen, and half of the rest, 0.16381836, lies on each side
// of it.
TEST(CalcAspect, GivesTheCentredViewportOfTheShapeAndItsScale) {
    struct Case {
        Vec2 screen;
        float width, height;
        Rect viewport;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 512, 612, {0, 0.163818359375f, 1, 0.67236328125f}, 2.109375f},
        {{1920, 1080}, 512, 612, {0.2647059f, 0, 0.4705882f, 1}, 1.7647059f},
        {{512, 612}, 512, 612, {0, 0, 1, 1}, 1},  // the design's own shape: no bars
    };
    for (const Case& c : cases) {
        // calc_aspect is static and is not handed the screen, so a harness with the wanted size
        // has to be alive during the call.
        hk::test::Harness h;
        h.engine().platform().screenSize = c.screen;
        // calc_aspect writes the scale through this argument; it starts at 0, which no case
        // expects, so a scale left unwritten fails.
        float scale = 0;
        expectRect(hk::CameraUtility::calc_aspect(c.width, c.height, scale), c.viewport, size(c.screen));
        EXPECT_FLOAT_EQ(scale, c.scale) << size(c.screen);
    }
}

TEST(CameraUtility, SetsEveryListedCameraOnceThenTakesItselfOff) {
    // Portrait swaps the sides: 612 x 512 on a 1080 x 1920 screen.
    hk::test::Harness h;
    loadOn(h, {1080, 1920}, R"(
objects:
  - name: Fit
    components: {CameraUtility: {portrait: true, fixedCamera: [/A, /B]}}
  - {name: A, components: {Camera: {}}}
  - {name: B, components: {Camera: {}}}
  - {name: C, components: {Camera: {}}}
)");
    // The width limits the fit: 1080 / 612 = 1.7647059, less than 1920 / 512 = 3.75. The height is
    // then 512 * 1.7647059 / 1920 = 0.4705882, centred at (1 - 0.4705882) / 2 = 0.2647059.
    expectRect(cameraAt(h, "/A").viewport, {0, 0.2647059f, 1, 0.4705882f}, "A");
    expectRect(cameraAt(h, "/B").viewport, {0, 0.2647059f, 1, 0.4705882f}, "B");
    expectRect(cameraAt(h, "/C").viewport, {0, 0, 1, 1}, "not listed");
    EXPECT_FLOAT_EQ(hk::CameraUtility::resolutionScale, 1.7647059f);
    // Only the component is gone; the object Fit must still be found by its path. No frame has
    // been run by the test, so the work is complete once the load returns.
    EXPECT_EQ(h.obj("/Fit").get<hk::CameraUtility>(), nullptr);

    // Without cameras: nothing is worked out, and it still goes.
    hk::test::Harness bare;
    loadOn(bare, {1080, 1920}, "objects: [{name: Fit, components: {CameraUtility: {}}}]");
    // resolutionScale is static and held 1.7647059 from the harness above, so -1 also shows that
    // the earlier value does not carry over.
    EXPECT_FLOAT_EQ(hk::CameraUtility::resolutionScale, -1.0f);
    EXPECT_EQ(bare.obj("/Fit").get<hk::CameraUtility>(), nullptr);
}

// No aspect is given here, so the cases below rest on the component's default, which is 4:3.
const char* kAspectScene = R"(
objects:
  - name: Camera
    position: [450, 800]
    components: {Camera: {orthographicSize: 800}, AspectCamera: {}}
)";

TEST(AspectCamera, KeepsTheViewportAtItsAspectOnEveryScreenAndFollowsChanges) {
    struct Case {
        Vec2 screen;
        Rect viewport;
    };
    // At 4:3 a width of 1080 needs a height of 810, and 810 / 1920 = 0.421875 with 0.2890625 on
    // each side. A height of 1080 needs a width of 1440, and 1440 / 1920 = 0.75 with 0.125 on each
    // side.
    const Case cases[] = {
        {{1080, 1920}, {0, 0.2890625f, 1, 0.421875f}},  // bars above and below
        {{1920, 1080}, {0.125f, 0, 0.75f, 1}},          // bars left and right
        {{1024, 768}, {0, 0, 1, 1}},                    // the target's own shape
    };
    for (const Case& c : cases) {
        hk::test::Harness h;
        loadOn(h, c.screen, kAspectScene);
        expectRect(cameraAt(h, "/Camera").viewport, c.viewport, size(c.screen));
    }
    // The window turns: the next frame follows.
    hk::test::Harness h;
    loadOn(h, {1080, 1920}, kAspectScene);
    h.engine().platform().screenSize = {1920, 1080};
    h.frame();
    expectRect(cameraAt(h, "/Camera").viewport, {0.125f, 0, 0.75f, 1}, "turned");
}

// Two AspectCameras share one background camera through a static handle. The first in scene order
// makes it and gives it its colour; the second finds it and adds nothing, so its white must not
// appear.
TEST(AspectCamera, PaintsTheBarsWithOneBackgroundCameraPerScene) {
    const char* scene = R"(
objects:
  - name: Camera
    components: {Camera: {}, AspectCamera: {backgroundColor: "#102030"}}
  - name: Second
    components: {Camera: {depth: 1}, AspectCamera: {backgroundColor: "#ffffff"}}
)";
    hk::test::Harness h;
    loadOn(h, {1080, 1920}, scene);
    // Counts by name among the scene's roots and skips destroyed objects, which must not pass for
    // a second background.
    auto count = [&] {
        int n = 0;
        for (auto& r : h.engine().scene().roots())
            if (r->name() == "Background Color Camera" && !r->isDestroyed()) ++n;
        return n;
    };
    EXPECT_EQ(count(), 1);
    engine::Camera& back = cameraAt(h, "/Background Color Camera");
    EXPECT_EQ(hk::AspectCamera::_backgroundCamera.get(), &back);
    // The low depth puts it before the scene's cameras, so its fill lies under their pictures.
    // Since it draws no objects, nothing of the scene appears in the bars.
    EXPECT_FLOAT_EQ(back.depth, -99);
    EXPECT_FALSE(back.drawsObjects);
    EXPECT_EQ(back.clear, engine::ClearMode::SolidColor);
    EXPECT_EQ(back.background, (engine::Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));  // the first one's
    expectRect(back.viewport, {0, 0, 1, 1}, "background");

    // It goes with its scene; the next scene's first AspectCamera makes its own.
    h.load(scene);
    EXPECT_EQ(count(), 1);
    // A handle still set from the old scene would keep the new one from getting its background.
    // `back` points into the old scene and must not be used from the reload on.
    EXPECT_EQ(hk::AspectCamera::_backgroundCamera.get(), &cameraAt(h, "/Background Color Camera"));
    EXPECT_EQ(cameraAt(h, "/Background Color Camera").background,
              (engine::Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
}

// The room's picture through a 9:16 AspectCamera matches the engine's own
// fit of the design into the window: same bars, places and sizes, and taps
// map the same way.
TEST(AspectCamera, AtNineBySixteenTheRoomShowsExactlyAsTheDesignFit) {
    // Only list entries, without the `objects:` line, so that both scenes below can put their own
    // beginning in front; the indentation has to match theirs.
    const std::string room = R"(
  - {name: Wall, position: [450, 800], components: {Sprite: {picture: fixture/wall_n.svg, size: [900, 1600]}}}
  - {name: Key, position: [200, 1300], components: {Sprite: {picture: fixture/key.svg, size: [120, 120]}}}
  - name: GUI
    components: {Canvas: {}}
    children:
      - {name: bar, position: [450, 60], components: {Sprite: {picture: fixture/topbar.svg, size: [900, 120]}}}
      - {name: label, position: [450, 200], components: {Text: {text: Look around, fontSize: 40, size: [600, 80]}}}
)";
    // Size 800 shows 1600 units of height, and at 9:16 that is 900 of width. Centred on (450,
    // 800), the camera covers exactly the 900 x 1600 design.
    const std::string withCamera = R"(
objects:
  - name: Camera
    position: [450, 800]
    components: {Camera: {orthographicSize: 800, background: "#000000"}, AspectCamera: {aspect: [9, 16]}}
)" + room;
    const std::string withoutCamera = "objects:\n" + room;

    // The two pictures come from different float calculations, so they are compared to within a
    // hundredth of a pixel instead of exactly.
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    auto nearRect = [&](const Rect& a, const Rect& b) {
        return near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h);
    };
    // One window taller than 9:16, one wider, one of the exact shape, and one whose sides do not
    // scale to whole numbers.
    for (Vec2 window : {Vec2{1080, 2160}, Vec2{1600, 900}, Vec2{900, 1600}, Vec2{1081, 1923}}) {
        hk::test::Harness fit, cam;
        loadOn(fit, window, withoutCamera);
        // Loaded in another shape, then the window changes to this one.
        loadOn(cam, {1000, 1000}, withCamera);
        cam.engine().platform().screenSize = window;
        cam.frame();

        engine::PictureSizes sizes(std::string(HK_TEST_ASSETS) + "/pictures");
        engine::DrawList want = engine::buildDrawList(fit.engine().scene(), window, sizes);
        engine::DrawList got = engine::buildDrawList(cam.engine().scene(), window, sizes);
        // The background camera's black over the whole window comes first.
        ASSERT_EQ(got.items.size(), want.items.size() + 1) << size(window);
        EXPECT_EQ(got.items[0].kind, engine::DrawItem::Kind::Fill);
        EXPECT_TRUE(nearRect(got.items[0].clip, {0, 0, window.x, window.y})) << size(window);
        EXPECT_EQ(got.items[0].color, (engine::Color{0, 0, 0, 1}));
        for (size_t i = 0; i < want.items.size(); ++i) {
            const engine::DrawItem &g = got.items[i + 1], &w = want.items[i];
            std::string what = size(window) + " item " + std::to_string(i);
            EXPECT_EQ(g.kind, w.kind) << what;
            EXPECT_TRUE(nearRect(g.clip, w.clip)) << what;
            EXPECT_TRUE(near(g.centre.x, w.centre.x) && near(g.centre.y, w.centre.y)) << what;
            EXPECT_TRUE(near(g.size.x, w.size.x) && near(g.size.y, w.size.y)) << what;
            EXPECT_TRUE(near(g.fontPx, w.fontPx)) << what;
            EXPECT_EQ(g.picture, w.picture) << what;
            EXPECT_EQ(g.text, w.text) << what;
            EXPECT_EQ(g.color, w.color) << what;
        }
        engine::View tapsFit = engine::designFit(window);
        // The view used for taps has to come from the scene's own camera; the background camera's
        // full viewport would differ wherever there are bars.
        engine::View tapsCam = engine::mainView(cam.engine().scene(), window);
        EXPECT_TRUE(nearRect(tapsCam.viewport, tapsFit.viewport)) << size(window);
        // Tighter than the pixel tolerance because the scale multiplies scene positions: an error
        // of 1e-5 over 1600 units is already 0.016 pixels.
        EXPECT_NEAR(tapsCam.scale, tapsFit.scale, 1e-5f) << size(window);
        EXPECT_NEAR(tapsCam.centre.x, tapsFit.centre.x, 1e-3f);
        EXPECT_NEAR(tapsCam.centre.y, tapsFit.centre.y, 1e-3f);
    }
}

// Scene data that could only fail in play is refused with file and line.
TEST(CameraComponents, SceneDataThatCannotWorkIsRefusedAtLoad) {
    const std::string scene = R"(
objects:
  - name: Main
    components: {Camera: {}, CameraScript: {}, AspectCamera: {aspect: [9, 16]}}
  - name: Fit
    components: {CameraUtility: {fixWidth: 512, fixHeight: 612, fixedCamera: [/Main]}}
)";
    {
        hk::test::Harness h;
        // The unchanged scene has to load first; otherwise the refusals below could come from
        // something other than the one edit each makes.
        EXPECT_TRUE(h.engine().loadSceneText(scene)) << ::testing::PrintToString(h.log.texts());
    }
    // Taking out the one Camera breaks two components at once, and each must report it under its
    // own name, hence the same edit twice.
    hk::test::expectRejected(scene, "Camera: {}, ", "", "Main: CameraScript needs a Camera on the same object");
    hk::test::expectRejected(scene, "Camera: {}, ", "", "Main: AspectCamera needs a Camera on the same object");
    hk::test::expectRejected(scene, "aspect: [9, 16]", "aspect: [9, 0]", "Main: both sides of aspect must be more than 0");
    hk::test::expectRejected(scene, "fixHeight: 612", "fixHeight: 0",
                             "Fit: fixWidth and fixHeight must be 1 or more, not 512 x 0");
}

}  // namespace
