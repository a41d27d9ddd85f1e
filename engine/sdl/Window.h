#pragma once
// The game's window: resizable, high-DPI aware, opened at a size that fits
// the desktop in the design's portrait shape (or at a configured size).
//
// The picture is kept between frames and only what changed is redrawn
// (Painter), in one of two ways:
//   accelerated  the GPU renderer, waiting for the display's refresh where
//                it can; the picture lives in a texture, copied to the
//                window at each present;
//   software     SDL's software renderer drawing straight into the
//                window's own pixels, of which only the changed rectangles
//                are sent to the display; in a browser page, drawing into a
//                picture of the canvas's pixel size kept in a texture, of
//                which only the changed rectangles are copied into the
//                page's canvas.
// "auto" takes the accelerated one unless its OpenGL is itself a software
// rasteriser (a machine without a GPU, a virtual display), where drawing on
// the CPU and sending only the change costs a fraction of a whole frame.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Damage.h"
#include "engine/ImageDiff.h"
#include "engine/Math.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

class Fonts;

enum class RendererChoice { Auto, Accelerated, Software };

// "auto", "accelerated" or "software"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& out);

class Window {
public:
    // size {0, 0}: fit the desktop. Throws std::runtime_error when no window
    // can be opened.
    Window(const std::string& title, Vec2 size, std::filesystem::path picturesDir, Fonts& fonts,
           size_t textureBudget = kDefaultTextureBudget, RendererChoice renderer = RendererChoice::Auto);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size a window asked for at `size` ({0, 0}: fit the desktop) opens
    // at, in points; SDL's video must be running.
    static Vec2 plannedSize(Vec2 size);
    // The drawing area in pixels (larger than the window's size in points
    // on a high-DPI screen).
    Vec2 pixelSize() const;
    // A point of a mouse event (window points) in pixels.
    Vec2 toPixels(int x, int y) const;

    // Draws what changed since the last picture (the rectangles returned);
    // the next present shows it.
    const std::vector<PixelRect>& draw(const DrawList& list);
    // The window lost its picture (uncovered, resized): draw all of it next.
    void invalidate();
    // Shows what the draws since the last present changed.
    void present();
    // The picture last drawn, before it is presented.
    Image readPixels() const;
    void toggleFullscreen();
    // The window's icon, from an SVG picture; a picture that cannot be read
    // is logged and the desktop's default icon stays.
    void setIcon(const std::filesystem::path& svg);

    bool vsync() const { return vsync_; }
    bool software() const { return software_; }
    const std::string& rendererName() const { return rendererName_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    TextureCache& cache() { return *cache_; }
    int picturesDrawn() const { return painter_->drawn(); }

private:
    bool openAccelerated();
    bool openSoftware();
    bool ensureCanvas();
    void presentToPage();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;  // the kept picture (accelerated, or a page's)
    SDL_Surface* holder_ = nullptr;  // a page's software renderer's own (unused) surface
    std::vector<Uint8> rows_;        // a changed rectangle's pixels, on their way to the page
    std::unique_ptr<TextureCache> cache_;
    std::unique_ptr<Painter> painter_;
    std::vector<PixelRect> changed_;  // drawn since the last present
    bool vsync_ = false;
    bool software_ = false;
    std::string rendererName_;
};

}  // namespace engine::sdl
