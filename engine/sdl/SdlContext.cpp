#include "engine/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace engine::sdl {

SdlContext::SdlContext(bool video, bool controllers) : video_(video) {
    // Touch and mouse both come to the game as one pointer; SDL must not
    // turn one into the other as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A windowed game has no need to bypass the desktop's compositor, which
    // SDL does by default.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0)
        throw std::runtime_error(std::string("SDL did not start: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw std::runtime_error(std::string("SDL_ttf did not start: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    // Game controllers drive the same controls as the keys; without them
    // (no input devices to read) the game plays on by mouse and keyboard.
    if (video && controllers && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning(std::string("No game controllers: ") + SDL_GetError());
}

SdlContext::~SdlContext() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine::sdl
