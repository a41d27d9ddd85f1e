/*
 * Sets up a software renderer over a surface in memory, with a texture cache and painter on top;
 * image() reads that surface.
 */
#include "engine/sdl/Offscreen.h"

#include <stdexcept>

#include "engine/sdl/Png.h"

namespace engine::sdl {

Offscreen::Offscreen(int width, int height, std::filesystem::path picturesDir, Fonts& fonts, size_t textureBudget) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("no surface for drawing: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when the constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    cache_ = std::make_unique<TextureCache>(renderer_, std::move(picturesDir), fonts, textureBudget);
    painter_ = std::make_unique<Painter>(renderer_, *cache_);
}

Offscreen::~Offscreen() {
    // The painter refers to the cache, the cache to the renderer, and the renderer draws on the
    // surface, so teardown follows that order.
    painter_.reset();
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Image Offscreen::image() const { return imageOf(surface_); }

}  // namespace engine::sdl
