#include "engine/sdl/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/Png.h"

namespace engine::sdl {

namespace {

// Nine tenths of the desktop's usable height (at most the design's own
// size), in the design's shape.
Vec2 fitDesktop() {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    float h = std::min(kDesignHeight, 0.9f * usable.h);
    float w = h * kDesignWidth / kDesignHeight;
    if (w > 0.9f * usable.w) {
        w = 0.9f * usable.w;
        h = w * kDesignHeight / kDesignWidth;
    }
    return {std::max(w, 90.0f), std::max(h, 160.0f)};
}

}  // namespace

Window::Window(const std::string& title, Vec2 size, std::filesystem::path picturesDir, Fonts& fonts,
               size_t textureBudget) {
    // Without a display SDL falls back to drawing off screen, where nobody
    // would see the window; only take that when it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && SDL_strcmp(driver, "offscreen") == 0 && !(asked && SDL_strcmp(asked, "offscreen") == 0))
        throw std::runtime_error("no display to open the window on (set DISPLAY, or use xvfb-run)");
    if (size.x <= 0 || size.y <= 0) size = fitDesktop();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(std::lround(size.x)),
                               int(std::lround(size.y)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 90, 160);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    cache_ = std::make_unique<TextureCache>(renderer_, std::move(picturesDir), fonts, textureBudget);
    painter_ = std::make_unique<Painter>(renderer_, *cache_);
}

Window::~Window() {
    painter_.reset();
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

Vec2 Window::toPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 px = pixelSize();
    return {(x + 0.5f) * px.x / std::max(ww, 1), (y + 0.5f) * px.y / std::max(wh, 1)};
}

Image Window::readPixels() const {
    Image img;
    Vec2 px = pixelSize();
    img.width = int(px.x);
    img.height = int(px.y);
    img.rgba.resize(size_t(img.width) * img.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
        Log::error(std::string("The window's picture could not be read: ") + SDL_GetError());
        return {};
    }
    // The screen is opaque, whatever the back buffer keeps in alpha.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void Window::setIcon(const std::filesystem::path& svg) {
    std::string error;
    SDL_Surface* icon = rasterizeSvg(svg, 128, 128, error);
    if (!icon) {
        Log::error("The window's icon could not be read: " + error);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine::sdl
