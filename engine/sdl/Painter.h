#pragma once
// Draws a draw list with an SDL renderer: the window's, or the software
// renderer of an off-screen picture. Both go through this one code, so a
// headless screenshot shows what the window shows.

#include <SDL.h>

#include "engine/DrawList.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& cache) : renderer_(renderer), cache_(cache) {}
    // Clears the target to black and draws every item; does not present.
    void draw(const DrawList& list);
    int drawn() const { return drawn_; }  // pictures drawn so far

private:
    SDL_Renderer* renderer_;
    TextureCache& cache_;
    int drawn_ = 0;
};

}  // namespace engine::sdl
