// The window host while the app is away (hidden, minimised or out of
// focus): no frames run, so game time stands still, the app hears it went
// to the background and came back, and frames run again on return. The
// window is SDL's off-screen one, so no display is needed.

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "app/WindowHost.h"
#include "engine/Log.h"
#include "engine/sdl/SdlContext.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/Harness.h"

namespace {

void push(Uint8 windowEvent) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = windowEvent;
    SDL_PushEvent(&ev);
}

TEST(WindowHost, GameTimeStandsStillWhileTheWindowIsAway) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::sdl::SdlContext sdl(true);
    auto dir = hk::test::tempDir("away");
    auto e = hk::test::screenEngine(dir / "save.db");
    engine::LogCapture log;
    {
        hk::WindowHost host(*e, "taps", {360, 480}, 64 << 20);
        ASSERT_TRUE(host.start());
        struct Case {
            Uint8 leave, back;
            bool tellsTheApp;  // the focus is the app's background and return
        } cases[] = {
            {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, true},
            {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, false},
            {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, false},
        };
        for (const Case& c : cases) {
            size_t paused = log.count("paused 1"), resumed = log.count("paused 0");
            push(c.leave);
            host.step();
            EXPECT_TRUE(host.away());
            int frames = e->frameCount();
            double time = e->time();
            for (int i = 0; i < 5; ++i) {
                SDL_Delay(20);  // frames would have come due
                host.step();
            }
            EXPECT_EQ(e->frameCount(), frames);
            EXPECT_EQ(e->time(), time);
            EXPECT_EQ(log.count("paused 1") > paused, c.tellsTheApp);
            push(c.back);
            for (int i = 0; i < 200 && e->frameCount() == frames; ++i) {
                host.step();
                SDL_Delay(5);
            }
            EXPECT_FALSE(host.away());
            EXPECT_GT(e->frameCount(), frames);
            EXPECT_EQ(log.count("paused 0") > resumed, c.tellsTheApp);
        }
    }
    e.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
