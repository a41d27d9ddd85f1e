// A game controller in the window: SDL's virtual controller, plugged in
// while the title shows, moves the focus with its D-pad and taps with A,
// through the window's own event handling. The window is SDL's off-screen
// one, so no display is needed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/WindowHost.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/sdl/SdlContext.h"
#include "tests/support/Harness.h"

namespace {

TEST(GameController, ItsDpadMovesTheFocusAndItsATaps) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // No window manager gives the window the focus, and SDL drops a
    // controller's input while the window lacks it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine::sdl::SdlContext sdl(true);
    engine::Log::setStderr(false);
    engine::EngineOptions eo;
    eo.assets = HK_TEST_ASSETS;
    engine::Engine e(std::move(eo));
    engine::ComponentClass::resetAllStatics();
    {
        hk::WindowHost host(e, "title", {450, 800}, size_t(64) << 20);
        ASSERT_TRUE(host.start());
        auto turns = [&](int n) {
            for (int i = 0; i < n; ++i) {
                host.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        turns(5);  // the window opens it as a game controller
        auto push = [&](SDL_GameControllerButton b) {
            SDL_JoystickSetVirtualButton(pad, b, 1);
            turns(3);
            SDL_JoystickSetVirtualButton(pad, b, 0);
            turns(3);
        };
        push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        engine::TapArea* focused = e.keyFocus().shown();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->object().path(), "/Screen/GUITitle/NewGame");
        push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_EQ(e.keyFocus().shown()->object().path(), "/Screen/GUITitle/Infomation");
        push(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(e.scene().findPath("/Screen/GUIinfomation")->activeInScene());
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(index);
    }
    engine::ComponentClass::resetAllStatics();
}

}  // namespace
