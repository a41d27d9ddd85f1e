#pragma once
// A picture drawn without any display: SDL's software renderer on a
// surface of the given size, with its own texture cache. Headless
// screenshots come from here.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/ImageDiff.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

class Fonts;

class Offscreen {
public:
    // Throws std::runtime_error when the surface or renderer cannot be made.
    Offscreen(int width, int height, std::filesystem::path picturesDir, Fonts& fonts,
              size_t textureBudget = kDefaultTextureBudget);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    Vec2 size() const { return {float(surface_->w), float(surface_->h)}; }
    // Draws what changed since the last picture; the rectangles drawn.
    const std::vector<PixelRect>& draw(const DrawList& list) { return painter_->draw(list); }
    void invalidate() { painter_->invalidate(); }  // the next draw is whole
    Image image() const;
    TextureCache& cache() { return *cache_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine::sdl
