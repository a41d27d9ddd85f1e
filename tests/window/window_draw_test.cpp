// What the window host draws: a scene that a frame loads is drawn as the
// player sees it from then on, its components started (a camera's bars are
// set as it starts), so its very first picture neither jumps in scale nor
// makes textures of the wrong sizes. The window is SDL's off-screen one.

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "app/WindowHost.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlContext.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

TEST(WindowHost, ASceneLoadedByAFrameIsDrawnStarted) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::sdl::SdlContext sdl(true);
    auto dir = hk::test::tempDir("draw");
    auto e = hk::test::screenEngine(dir / "save.db");
    {
        // Taller than 9:16: the design's 900 x 1600 fits as 360 x 640.
        hk::WindowHost host(*e, "taps", {360, 800}, 64 << 20);
        ASSERT_TRUE(host.start());
        e->loadScene("aspect");
        host.frame();
        ASSERT_EQ(e->scene().name(), "aspect");
        const engine::DrawList& drawn = host.lastPicture();
        const engine::DrawItem* back = nullptr;
        for (const auto& item : drawn.items)
            if (item.picture == "bg.svg") back = &item;
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->size.x, 360);
        EXPECT_FLOAT_EQ(back->size.y, 640);
        EXPECT_FLOAT_EQ(back->centre.y, 400);
    }
    e.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
