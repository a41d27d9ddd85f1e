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
    // Rasters of 100, 200 and 300 pixels: 40, 160 and about 380 kB.
    CacheFixture f(560 << 10);
    auto& cache = f.off.cache();
    f.draw({200});
    f.draw({100});
    f.draw({200});  // drawn again: the 100 is now the least recent
    EXPECT_EQ(cache.count(), 2u);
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
