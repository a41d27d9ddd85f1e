#include "engine/sdl/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cctype>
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
    // These values stay in use when neither display query succeeds.
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // With 1040 usable points of height this gives at most 936. The width follows from the
    // design's shape, and if it passes nine tenths of the usable width, the width rules instead
    // and the height is worked out again.
    float h = std::min(kDesignHeight, 0.9f * usable.h);
    float w = h * kDesignWidth / kDesignHeight;
    if (w > 0.9f * usable.w) {
        w = 0.9f * usable.w;
        h = w * kDesignHeight / kDesignWidth;
    }
    return {std::max(w, 90.0f), std::max(h, 160.0f)};
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A rectangle of RGBA pixels into the page's canvas, at (x, y). The canvas
// keeps what it shows, so only what changed is sent.
EM_JS(void, hk_canvas_put, (const Uint8* pixels, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    if (!canvas.hkContext) {
        canvas.hkContext = canvas.getContext('2d', {alpha: false});
        // A canvas whose picture the browser dropped must be drawn whole again.
        canvas.addEventListener('contextrestored', function() { Module['_hk_canvas_restored'](); });
    }
    canvas.hkContext.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), x, y);
});

extern "C" EMSCRIPTEN_KEEPALIVE void hk_canvas_restored() {
    SDL_Event ev{};
    ev.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&ev);
}
#endif

// Unknown text leaves out untouched, so a default put there beforehand survives. The match is
// exact, including case.
bool parseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "auto") out = RendererChoice::Auto;
    else if (text == "accelerated") out = RendererChoice::Accelerated;
    else if (text == "software") out = RendererChoice::Software;
    else return false;
    return true;
}

namespace {

// The name of the window's OpenGL implementation if it draws on the CPU
// (Mesa's llvmpipe and softpipe, and the like); "" for a GPU, or when no
// context can be made. Leaves no context behind.
std::string softwareOpenGl(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return "";  // a page's WebGL says nothing of what draws it
#else
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time, so the program need not link against an OpenGL library for this one
    // call.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* found = get ? reinterpret_cast<const char*>(get(GL_RENDERER)) : nullptr;
    // Copied now, because the string belongs to the context deleted just below.
    std::string name = found ? found : "";
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    std::string lower = name;
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (lower.find(soft) != std::string::npos) return name;
    return "";
#endif
}

}  // namespace

Window::Window(const std::string& title, Vec2 size, std::filesystem::path picturesDir, Fonts& fonts,
               size_t textureBudget, RendererChoice renderer) {
    // Without a display SDL falls back to drawing off screen, where nobody
    // would see the window; only take that when it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && SDL_strcmp(driver, "offscreen") == 0 && !(asked && SDL_strcmp(asked, "offscreen") == 0))
        throw std::runtime_error("no display to open the window on (set DISPLAY, or use xvfb-run)");
    size = plannedSize(size);
    // On a Linux desktop "auto" asks OpenGL itself which it is, with a bare
    // context on the window (far cheaper to make and drop than a renderer).
    bool linuxDesktop = driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
    bool probe = renderer == RendererChoice::Auto && linuxDesktop;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto create = [&](Uint32 f) {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(std::lround(size.x)),
                                int(std::lround(size.y)), f);
    };
    window_ = probe ? create(flags | SDL_WINDOW_OPENGL) : nullptr;
    if (!window_) window_ = create(flags);  // without OpenGL, when there is none
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 90, 160);
    bool open = false;
    if (probe && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) {
        std::string gl = softwareOpenGl(window_);
        if (!gl.empty()) {
            Log::info("OpenGL here is " + gl + ", drawing on the CPU: the window draws in software instead.");
            open = openSoftware();
        }
    }
#ifdef __EMSCRIPTEN__
    // In a page "auto" draws in software: the canvas then takes only what
    // changed, where a WebGL canvas is composed whole for every picture.
    if (renderer == RendererChoice::Auto) renderer = RendererChoice::Software;
#endif
    // Where the asked way cannot be had, the other one serves.
    if (!open && renderer != RendererChoice::Software) open = openAccelerated();
    if (!open) open = openSoftware();
    if (!open) open = openAccelerated();
    if (!open) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    cache_ = std::make_unique<TextureCache>(renderer_, std::move(picturesDir), fonts, textureBudget);
    painter_ = std::make_unique<Painter>(renderer_, *cache_);
}

// One side at zero or below is enough to fit the desktop: {400, 0} is treated like {0, 0}. Other
// sizes are rounded to whole points, so 360.6 becomes 361.
Vec2 Window::plannedSize(Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return fitDesktop();
    return {std::round(size.x), std::round(size.y)};
}

// Asks for a renderer that waits for the refresh, then for one without. What was granted is read
// back from the renderer, so vsync_ tells the outcome and not the request.
bool Window::openAccelerated() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return false;
    SDL_RendererInfo info;
    // A cleared info gives the name "?" and no flags, hence no vsync.
    if (SDL_GetRendererInfo(renderer_, &info) != 0) info = {};
    rendererName_ = info.name ? info.name : "?";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = false;
    // Without render targets the picture cannot be kept: every draw is whole.
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) Log::info("The renderer has no render targets: every picture is drawn whole.");
    return true;
}

bool Window::openSoftware() {
#ifdef __EMSCRIPTEN__
    // A page's window has no pixels of its own at the canvas's size: the
    // renderer draws into the kept picture (ensureCanvas), and present()
    // copies what changed into the canvas.
    holder_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = holder_ ? SDL_CreateSoftwareRenderer(holder_) : nullptr;
#else
    // The window's own pixels, sent to the display by rectangle, not a GPU
    // texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
#endif
    if (!renderer_) return false;
    rendererName_ = "software";
    vsync_ = false;
    software_ = true;
    return true;
}

Window::~Window() {
    painter_.reset();
    cache_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(renderer_);
    if (holder_) SDL_FreeSurface(holder_);
    SDL_DestroyWindow(window_);
}

bool Window::ensureCanvas() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    SDL_SetRenderTarget(renderer_, nullptr);
    Vec2 size = pixelSize();
    int w = int(size.x), h = int(size.y), cw = 0, ch = 0;
    if (canvas_ && SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch) == 0 && cw == w && ch == h) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1),
                                std::max(h, 1));
    if (!canvas_) {
        Log::warning(std::string("No texture to keep the picture in: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    painter_->invalidate();
    return true;
}

const std::vector<PixelRect>& Window::draw(const DrawList& list) {
    if (software_ && !holder_) {
        auto& drawn = painter_->draw(list);
        changed_.insert(changed_.end(), drawn.begin(), drawn.end());
        return drawn;
    }
    bool kept = ensureCanvas();
    if (kept) {
        SDL_SetRenderTarget(renderer_, canvas_);
    } else {
        painter_->invalidate();
    }
    auto& drawn = painter_->draw(list);
    changed_.insert(changed_.end(), drawn.begin(), drawn.end());
    if (kept) SDL_SetRenderTarget(renderer_, nullptr);
    return drawn;
}

void Window::invalidate() { painter_->invalidate(); }

void Window::present() {
    if (changed_.empty()) return;
    if (holder_) {
        presentToPage();
    } else if (software_) {
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (auto& r : changed_) rects.push_back({r.x, r.y, r.w, r.h});
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) != 0)
            Log::error(std::string("The window's picture could not be shown: ") + SDL_GetError());
    } else {
        if (canvas_) SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    changed_.clear();
}

void Window::presentToPage() {
#ifdef __EMSCRIPTEN__
    SDL_SetRenderTarget(renderer_, canvas_);
    // A band of rows at a time: a whole picture's copy would keep a second
    // canvas's worth of the program's memory for good.
    constexpr size_t kBandBytes = size_t(512) << 10;
    bool failed = false;
    for (const PixelRect& r : changed_) {
        if (r.w <= 0 || r.h <= 0) continue;
        int band = int(std::clamp<size_t>(kBandBytes / (size_t(r.w) * 4), 1, size_t(r.h)));
        // Grown only: filling a new part with zeros costs as much as the copy.
        if (rows_.size() < size_t(r.w) * band * 4) rows_.resize(size_t(r.w) * band * 4);
        for (int y = r.y; y < r.y + r.h; y += band) {
            SDL_Rect at{r.x, y, r.w, std::min(band, r.y + r.h - y)};
            if (SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_RGBA32, rows_.data(), r.w * 4) != 0) {
                Log::error(std::string("The window's picture could not be shown: ") + SDL_GetError());
                failed = true;
                break;
            }
            hk_canvas_put(rows_.data(), at.x, at.y, at.w, at.h);
        }
        if (failed) break;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
#endif
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    if (holder_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);  // the canvas's own pixels
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

// Aims at the middle of the point: in a window 400 points and 800 pixels wide, x = 10 gives 10.5 *
// 800 / 400 = 21. The floor of 1 avoids dividing by zero.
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
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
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
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(icon);
}

void Window::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine::sdl
