#pragma once
// The game's window: resizable, high-DPI aware, opened at a size that fits
// the desktop in the design's portrait shape (or at a configured size), with
// an accelerated renderer that waits for the display's refresh where it can,
// else SDL's software renderer.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ImageDiff.h"
#include "engine/Math.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

class Fonts;

class Window {
public:
    // size {0, 0}: fit the desktop. Throws std::runtime_error when no window
    // can be opened.
    Window(const std::string& title, Vec2 size, std::filesystem::path picturesDir, Fonts& fonts,
           size_t textureBudget = kDefaultTextureBudget);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawing area in pixels (larger than the window's size in points
    // on a high-DPI screen).
    Vec2 pixelSize() const;
    // A point of a mouse event (window points) in pixels.
    Vec2 toPixels(int x, int y) const;

    void draw(const DrawList& list) { painter_->draw(list); }
    void present() { SDL_RenderPresent(renderer_); }
    // The picture last drawn, before it is presented.
    Image readPixels() const;
    void toggleFullscreen();
    // The window's icon, from an SVG picture; a picture that cannot be read
    // is logged and the desktop's default icon stays.
    void setIcon(const std::filesystem::path& svg);

    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    TextureCache& cache() { return *cache_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
    std::unique_ptr<Painter> painter_;
    bool vsync_ = false;
    std::string rendererName_;
};

}  // namespace engine::sdl
