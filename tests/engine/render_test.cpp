// Pictures as the player sees them: the fixture scene drawn headless against
// a committed golden picture, and faults that a player would notice must
// break the match. The texture cache's budget and its SVG size ladder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/HeadlessPicture.h"
#include "engine/DrawList.h"
#include "engine/ImageDiff.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlContext.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

const std::filesystem::path kGolden = hk::test::screenAssets() / "golden" / "picture.png";
// Not the design's shape, so the bars are part of the picture.
constexpr engine::Vec2 kShotSize{360, 480};

TEST(GoldenPicture, TheFixtureSceneLooksAsCommittedAndVisibleFaultsBreakTheMatch) {
    auto e = hk::test::screenEngine();
    ASSERT_TRUE(e->loadSceneNow("picture"));
    e->frame();
    hk::HeadlessPicture picture(*e, kShotSize, 64 << 20);
    engine::Image shot = picture.draw();
    std::string error;
    if (std::getenv("HK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::sdl::savePng(kGolden, shot, error)) << error;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    engine::Image golden;
    ASSERT_TRUE(engine::sdl::loadPng(kGolden, golden, error)) << error;
    auto d = engine::compareImages(shot, golden);
    if (!engine::withinTolerance(d)) {
        auto actual = hk::test::tempDir("golden") / "actual.png";
        engine::sdl::savePng(actual, shot, error);
        ADD_FAILURE() << d.text() << "; the picture drawn is " << actual
                      << " (HK_UPDATE_GOLDEN=1 rewrites the golden one)";
    }

    auto obj = [&](const char* path) -> engine::Object& { return *e->scene().findPath(path); };
    struct Fault {
        const char* what;
        std::function<void()> apply;
    };
    const Fault faults[] = {
        {"a sprite 20 design pixels off", [&] { obj("/Room/Red").setLocalPosition({270, 350}); }},
        {"two sprites in the other order", [&] { obj("/Room/Red").get<engine::Sprite>()->setOrder(3); }},
        {"the transparency lost", [&] { obj("/Room/Blue").get<engine::Sprite>()->setColor({0.1f, 0.2f, 1, 1}); }},
        {"a turned sprite upright", [&] { obj("/Room/Badge").setLocalRotation(0); }},
        {"a hidden sprite shown", [&] { obj("/Room/Ghost").setActive(true); }},
        {"the wrapped text missing", [&] { obj("/Room/Words").get<engine::Text>()->setText(""); }},
        {"the overlay button's caption missing", [&] { obj("/Screen/Button/Caption").setActive(false); }},
    };
    for (const Fault& f : faults) {
        ASSERT_TRUE(e->loadSceneNow("picture"));
        e->frame();
        f.apply();
        auto fd = engine::compareImages(picture.draw(), golden);
        EXPECT_FALSE(engine::withinTolerance(fd)) << f.what << " still matches: " << fd.text();
    }
}

engine::DrawItem badgeAt(float px) {
    engine::DrawItem d;
    d.kind = engine::DrawItem::Kind::Picture;
    d.picture = "badge.svg";
    d.clip = {0, 0, 400, 400};
    d.centre = {200, 200};
    d.size = {px, px};
    return d;
}

struct CacheFixture {
    engine::sdl::SdlContext sdl{false};
    engine::sdl::Fonts fonts;
    engine::sdl::Offscreen off;
    explicit CacheFixture(size_t budget) : off(400, 400, hk::test::screenAssets() / "pictures", fonts, budget) {}
    void draw(std::initializer_list<float> sizes) {
        engine::DrawList list;
        list.window = {400, 400};
        for (float s : sizes) list.items.push_back(badgeAt(s));
        off.draw(list);
    }
};

TEST(TextureCache, EvictsTheLeastRecentlyDrawnToStayWithinItsBudget) {
    // Textures of 100, 200 and 300 pixels: 40, 160 and 360 kB; the raster a
    // 300 is made from (308 pixels on the ladder, 379 kB) is kept only for
    // the picture that made it.
    CacheFixture f(930'000);
    auto& cache = f.off.cache();
    f.draw({200});
    f.draw({100});
    f.draw({200});  // drawn again: the 100 is now the least recent
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.bytes(), 200'000u) << "the rasters went once no picture used them";
    f.draw({300});  // over budget: the 100 goes first, and that is enough
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_LE(cache.bytes(), cache.budget());
    size_t loads = cache.loads();
    f.draw({200, 300});
    EXPECT_EQ(cache.loads(), loads) << "the recently drawn ones stayed";
    f.draw({100});
    EXPECT_EQ(cache.loads(), loads + 1) << "the evicted one is made again";
}

TEST(TextureCache, KeepsWhatOnePictureNeedsEvenOverItsBudgetAndWarnsOnce) {
    engine::LogCapture log;
    CacheFixture f(100 << 10);
    f.draw({200, 300});
    f.draw({200, 300});
    EXPECT_EQ(f.off.cache().count(), 2u);
    EXPECT_EQ(f.off.cache().loads(), 2u);
    EXPECT_EQ(log.count("over the budget"), 1u);
}

TEST(TextureCache, AGrowingSvgIsRasterisedAgainOnlyAtStepsOfItsSize) {
    CacheFixture f(64 << 20);
    // A button growing by 5% over ten frames, as a pressed one does.
    for (int i = 0; i <= 10; ++i) f.draw({200 * (1 + 0.005f * i)});
    EXPECT_LE(f.off.cache().loads(), 2u);
    size_t loads = f.off.cache().loads();
    f.draw({400});
    EXPECT_EQ(f.off.cache().loads(), loads + 1) << "twice the size is a raster of its own, sharp";
}

// The picture kept in the target and redrawn only where it changed is, at
// every step, the whole picture drawn afresh, byte for byte; a small change
// redraws a small part, and no change nothing.
TEST(Painter, APictureRedrawnWhereItChangedIsTheWholePictureByteForByte) {
    auto e = hk::test::screenEngine();
    ASSERT_TRUE(e->loadSceneNow("picture"));
    e->frame();
    engine::sdl::SdlContext sdl(false);
    engine::sdl::Fonts fonts;
    auto pictures = hk::test::screenAssets() / "pictures";
    engine::sdl::Offscreen kept(int(kShotSize.x), int(kShotSize.y), pictures, fonts);
    engine::sdl::Offscreen whole(int(kShotSize.x), int(kShotSize.y), pictures, fonts);
    engine::PictureSizes sizes(pictures);
    auto list = [&] { return engine::buildDrawList(e->scene(), kShotSize, sizes); };
    kept.draw(list());
    EXPECT_TRUE(kept.draw(list()).empty()) << "nothing changed, nothing drawn";

    auto obj = [&](const char* path) -> engine::Object& { return *e->scene().findPath(path); };
    struct Step {
        const char* what;
        std::function<void()> apply;
        float mostShare;  // of the window that may be redrawn
    };
    const Step steps[] = {
        {"a square moved a little", [&] { obj("/Room/Red").setLocalPosition({262, 344}); }, 0.15f},
        {"the turned badge turned further", [&] { obj("/Room/Badge").setLocalRotation(55); }, 0.2f},
        {"a hidden sprite shown", [&] { obj("/Room/Ghost").setActive(true); }, 0.1f},
        {"the transparent square hidden", [&] { obj("/Room/Blue").setActive(false); }, 0.15f},
        {"the squares in the other order", [&] {
             obj("/Room/Blue").setActive(true);
             obj("/Room/Red").get<engine::Sprite>()->setOrder(3);
         }, 0.25f},
        {"a sprite flipped", [&] { obj("/Room/Ghost").setLocalScale({-1, 1}); }, 0.1f},
        {"the text changed", [&] { obj("/Room/Words").get<engine::Text>()->setText("Goodbye"); }, 0.25f},
        {"the caption recoloured", [&] {
             obj("/Screen/Button/Caption").get<engine::Text>()->setColor({0.9f, 0.9f, 0.2f, 1});
         }, 0.1f},
        {"a sprite half out of the window", [&] { obj("/Room/Ghost").setLocalPosition({880, 1560}); }, 0.1f},
        {"the background hidden", [&] { obj("/Room/Back").setActive(false); }, 1.0f},
    };
    for (const Step& step : steps) {
        step.apply();
        auto drawn = kept.draw(list());
        long long area = 0;
        for (auto& r : drawn) area += r.area();
        EXPECT_LE(area, step.mostShare * kShotSize.x * kShotSize.y) << step.what;
        whole.invalidate();
        whole.draw(list());
        engine::Image a = kept.image(), b = whole.image();
        size_t differing = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
        EXPECT_EQ(differing, 0u) << step.what;
    }
}

// The same in the room itself, whose pictures are full of detail: the
// pendulum swinging in front of the clock, and a tap to another view.
TEST(Painter, TheRoomRedrawnWhereItChangedIsTheWholePictureByteForByte) {
    hk::test::Harness h;
    h.loadAsset("main");
    h.tap("/Frames/walls/N/hsClock");
    engine::sdl::SdlContext sdl(false);
    engine::sdl::Fonts fonts;
    auto pictures = std::filesystem::path(HK_TEST_ASSETS) / "pictures";
    constexpr int kW = 396, kH = 704;
    engine::sdl::Offscreen kept(kW, kH, pictures, fonts), whole(kW, kH, pictures, fonts);
    engine::PictureSizes sizes(pictures);
    auto list = [&] { return engine::buildDrawList(h.engine().scene(), {kW, kH}, sizes); };
    kept.draw(list());
    auto same = [&](const std::string& when) {
        long long area = 0;
        for (auto& r : kept.draw(list())) area += r.area();
        whole.invalidate();
        whole.draw(list());
        engine::Image a = kept.image(), b = whole.image();
        size_t differing = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
        EXPECT_EQ(differing, 0u) << when;
        return area;
    };
    for (int pose = 1; pose <= 4; ++pose) {
        h.run(0.25);
        EXPECT_LT(same("pendulum pose " + std::to_string(pose)), kW * kH / 5) << "a pose redraws about the pendulum";
    }
    h.tap("/Frames/north/Clock/back");
    same("back at the wall");
}

// The software renderer draws a turned item turned as it draws the first
// time and from a turned texture after: both give the same pixels.
TEST(Painter, ATurnedItemFromTheCacheLooksAsOneTurnedWhileDrawn) {
    engine::sdl::SdlContext sdl(false);
    engine::sdl::Fonts fonts;
    engine::sdl::Offscreen off(300, 300, hk::test::screenAssets() / "pictures", fonts);
    engine::DrawList list;
    list.window = {300, 300};
    auto add = [&](const char* picture, engine::Vec2 at, float degrees, bool flipX, engine::Color color) {
        engine::DrawItem d;
        d.kind = engine::DrawItem::Kind::Picture;
        d.picture = picture;
        d.clip = {0, 0, 300, 300};
        d.centre = at;
        d.size = {97, 61};
        d.rotation = degrees;
        d.flipX = flipX;
        d.color = color;
        list.items.push_back(d);
    };
    add("square.png", {150, 150}, 0, false, {0.2f, 0.3f, 0.4f, 1});
    add("badge.svg", {100.3f, 90.6f}, 33, false, {1, 1, 1, 1});
    add("badge.svg", {200.5f, 210.2f}, -71.5f, true, {0.9f, 0.4f, 0.4f, 0.7f});
    add("square.png", {90, 220}, 0, true, {0.5f, 0.9f, 0.5f, 0.8f});
    size_t before = off.cache().count();
    off.draw(list);
    engine::Image turnedWhileDrawn = off.image();
    off.invalidate();
    off.draw(list);  // the turns asked for again: now from their textures
    EXPECT_EQ(off.cache().count(), before + 2 + 3) << "three turned textures beside the two pictures";
    EXPECT_EQ(off.image().rgba, turnedWhileDrawn.rgba);
}

// An opaque picture is copied without blending; its pixels are those a
// blended copy gives.
TEST(Painter, AnOpaquePictureCopiedWithoutBlendingLooksAsBlended) {
    engine::sdl::SdlContext sdl(false);
    engine::sdl::Fonts fonts;
    engine::sdl::Offscreen off(200, 200, hk::test::screenAssets() / "pictures", fonts);
    auto picture = [&](float alpha) {
        engine::DrawList list;
        list.window = {200, 200};
        engine::DrawItem d;
        d.kind = engine::DrawItem::Kind::Picture;
        d.picture = "square.png";
        d.clip = {0, 0, 200, 200};
        d.centre = {100, 100};
        d.size = {150, 120};
        d.color = {0.8f, 0.5f, 0.3f, alpha};  // 0.999 still makes alpha 255, but blends
        list.items.push_back(d);
        off.invalidate();
        off.draw(list);
        return off.image();
    };
    EXPECT_EQ(picture(1).rgba, picture(0.999f).rgba);
}

// The first view's pictures are read before the window (and its cache)
// exist; the cache keeps them, so drawing them rasterises nothing more, and
// a picture that cannot be read is reported as when it is drawn.
TEST(TextureCache, RastersReadAheadAreKeptAndAnUnreadableOneIsReported) {
    engine::LogCapture log;
    CacheFixture f(64 << 20);
    auto rasters = engine::sdl::TextureCache::read(hk::test::screenAssets() / "pictures",
                                                   {{"badge.svg", 200, 200}, {"square.png", 50, 50}, {"none.svg", 10, 10}});
    f.off.cache().adopt(std::move(rasters));
    EXPECT_EQ(f.off.cache().loads(), 2u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Picture none.svg could not be read"));
    f.draw({200});
    EXPECT_EQ(f.off.cache().loads(), 2u) << "the badge's raster was there";
}

}  // namespace

namespace {

// A view shown by a tap has its captions switched to Japanese when it
// starts; a picture taken before the next frame must not show the English.
TEST(HeadlessPicture, APictureTakenRightAfterATapShowsTheNewViewAsItWillLook) {
    hk::test::HarnessOptions o;
    o.language = "ja";
    hk::test::Harness h(o);
    h.loadAsset("demo");
    hk::HeadlessPicture picture(h.engine(), {450, 800}, 64 << 20);
    h.tap("/Frames/room/N/ToE");
    engine::Image now = picture.draw();
    EXPECT_EQ(h.obj("/Frames/room/E/Caption").get<engine::Text>()->text, "東の壁：窓の外は夜。");
    h.frame();
    auto d = engine::compareImages(now, picture.draw());
    EXPECT_TRUE(engine::withinTolerance(d)) << d.text();
}

}  // namespace
