// The notice drawn without a font: its banner lies above the picture, and
// with no font at all the headless picture shows it and the log says what
// to install.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/HeadlessPicture.h"
#include "engine/Notice.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

TEST(Notice, ABannerAcrossTheTopHoldsTheWrappedTextAboveEverything) {
    engine::DrawList list;
    list.window = {900, 1600};
    list.items.push_back(engine::fillItem({0, 0, 900, 1600}, {1, 1, 1, 1}));
    engine::appendNotice(list, "Install fonts-noto-cjk. A word that is far too long to fit on any line: "
                               "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz \xe3\x81\x82");
    ASSERT_GT(list.items.size(), 50u);
    const engine::Rect banner = list.items[1].clip;
    EXPECT_EQ(banner.x, 0);
    EXPECT_EQ(banner.y, 0);
    EXPECT_EQ(banner.w, 900);
    // Every letter lies on the banner, inside the picture.
    for (size_t i = 3; i < list.items.size(); ++i) {
        const engine::Rect& r = list.items[i].clip;
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 900);
        EXPECT_LE(r.y + r.h, banner.h);
    }
}

TEST(Notice, WithoutAnyFontThePictureSaysWhatToInstall) {
    // A font configuration without a single font.
    auto dir = hk::test::tempDir("no-fonts");
    std::string conf = (dir / "fonts.conf").string();
    FILE* f = std::fopen(conf.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f, "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n",
                 (dir / "cache").c_str());
    std::fclose(f);
    const char* was = std::getenv("FONTCONFIG_FILE");
    std::string saved = was ? was : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    engine::LogCapture log;
    {
        auto e = hk::test::screenEngine();
        ASSERT_TRUE(e->loadSceneNow("taps"));
        e->frame();
        hk::HeadlessPicture picture(*e, {360, 480}, size_t(64) << 20);
        engine::Image img = picture.draw();
        ASSERT_EQ(img.width, 360);
        // The banner's dark colour at the top left, where the scene has its own.
        const unsigned char* px = &img.rgba[(4 * size_t(img.width) + 2) * 4];
        EXPECT_EQ(px[0], 43);
        EXPECT_EQ(px[1], 28);
        EXPECT_EQ(px[2], 23);
    }
    was ? setenv("FONTCONFIG_FILE", saved.c_str(), 1) : unsetenv("FONTCONFIG_FILE");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No font covers Japanese and Latin"));
    EXPECT_TRUE(log.contains("Install fonts-noto-cjk (sudo apt install fonts-noto-cjk)"));
    std::filesystem::remove_all(dir);
}

}  // namespace
