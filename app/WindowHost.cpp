#include "app/WindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "app/DebugOverlay.h"
#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "engine/Log.h"
#include "engine/Notice.h"
#include "engine/View.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/Window.h"

namespace hk {

namespace {

constexpr auto kFrame = std::chrono::duration<double>(engine::kFrameTime);
// Frames run at once after a stall, at most; beyond, game time lets go.
// More than a quiet batch (FramePacer).
constexpr long kMaxCatchUp = 2 * FramePacer::kBatch;
// A rest with nothing to wake for runs at most this many frames when woken
// (ten minutes); the time beyond lets go, as after a stall.
constexpr long kMaxRest = 10 * 60 * 60;

// The left stick as a direction pad: past half way it points, back under
// a third it lets go.
int stickDirection(int was, Sint16 value) {
    if (value > 16384) return 1;
    if (value < -16384) return -1;
    return std::abs(int(value)) < 10923 ? 0 : was;
}

}  // namespace

double millisecondsSinceStart() {
    static const auto mainBegan = std::chrono::steady_clock::now();
#ifdef __linux__
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Field 22, counted after the command name's closing parenthesis.
    size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(text.substr(close + 2));
        std::string f;
        for (int i = 3; i < 22 && fields >> f; ++i) {
        }
        unsigned long long start = 0;
        timespec now{};
        if (fields >> start && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            double ticks = double(sysconf(_SC_CLK_TCK));
            return (now.tv_sec + now.tv_nsec / 1e9 - start / ticks) * 1000;
        }
    }
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainBegan).count();
}

WindowHost::WindowHost(engine::Engine& e, std::string startScene, engine::Vec2 size, size_t textureBudget)
    : engine_(e),
      start_(std::move(startScene)),
      size_(size),
      textureBudget_(textureBudget),
      // Taps and the back key from the keys go where the pointer's go.
      controls_(e, {[this](engine::Vec2 at) { recorder_ ? recorder_->press(at) : engine_.press(at); },
                    [this](engine::Vec2 at) { recorder_ ? recorder_->release(at) : engine_.release(at); },
                    [this](bool down) { recorder_ ? recorder_->backKey(down) : engine_.backKey(down); }}),
      sizes_(e.assets() / "pictures") {
    fonts_ = std::make_unique<engine::sdl::Fonts>();
    controls_.toggleFullscreen = [this] {
        if (window_) window_->toggleFullscreen();
    };
    // Links open in the desktop's browser; SDL hands the address to the
    // opener as one argument, never through a shell.
    engine_.platform().urlOpener = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine::Log::error("The link " + url + " could not be opened: " + SDL_GetError());
    };
    // The desktop has no share sheet: the text and link go to the clipboard.
    engine_.platform().shareHandler = [](const std::string& text, const std::string& url) {
        if (SDL_SetClipboardText((text + " " + url).c_str()) == 0)
            engine::Log::info("Shared to the clipboard: " + text + " " + url);
        else
            engine::Log::error(std::string("The share text could not be put on the clipboard: ") + SDL_GetError());
    };
}

void WindowHost::openWindow() {
    window_ = std::make_unique<engine::sdl::Window>("HOLLOWKEY", size_, engine_.assets() / "pictures", *fonts_,
                                                    textureBudget_, rendererChoice(engine_.config()));
    window_->setIcon(engine_.assets() / "pictures" / "icon" / "hollowkey.svg");
    engine_.platform().screenSize = window_->pixelSize();
    const char* video = SDL_GetCurrentVideoDriver();
    engine::Log::info(std::string("Window: video ") + (video ? video : "?") + ", renderer " + window_->rendererName() + (window_->vsync() ? ", vsync" : ", no vsync") +
                      ", " + std::to_string(int(engine_.platform().screenSize.x)) + " x " +
                      std::to_string(int(engine_.platform().screenSize.y)) + " pixels.");
}

WindowHost::~WindowHost() {
    SDL_SetEventFilter(nullptr, nullptr);
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    engine_.platform().urlOpener = nullptr;
    engine_.platform().shareHandler = nullptr;
    window_.reset();
    fonts_.reset();
}

bool WindowHost::start(bool loadScene) {
    // The first scene is loaded at the size the window will open at, and
    // its pictures are read while the window opens (which, with OpenGL to
    // load, takes about as long).
    std::future<engine::sdl::TextureCache::Rasters> early;
    engine::Vec2 planned = engine::sdl::Window::plannedSize(size_);
    if (loadScene) {
        engine_.platform().screenSize = planned;
        if (!startScene(engine_, start_)) return false;
        engine_.frame();
        if (engine::sdl::kReadOnThreads) {
            auto pictures = engine::sdl::Painter::picturesOf(engine::buildDrawList(engine_.scene(), planned, sizes_));
            early = std::async(std::launch::async, [dir = engine_.assets() / "pictures", pictures] {
                auto rasters = engine::sdl::TextureCache::read(dir, pictures);
                SDL_TLSCleanup();
                return rasters;
            });
        }
    }
    openWindow();
    if (early.valid()) {
        window_->cache().adopt(early.get());
        // A window that opened at another size shows the scene as it is
        // there, one frame on.
        if (loadScene && !(window_->pixelSize() == planned)) engine_.frame();
    }
    dirty_ = true;
    drawIfChanged();
    origin_ = Clock::now();
    framesRun_ = 0;
    return true;
}

void WindowHost::record(std::ostream& out) { recorder_ = std::make_unique<Recorder>(out, engine_, start_); }

void WindowHost::enableDebug() {
    hotReload_ = std::make_unique<HotReload>(engine_, [this] {
        window_->cache().clear();
        sizes_.clear();
        dirty_ = true;
    });
    DebugOverlay::of(engine_);  // listens from now on
    engine::Log::info("Debug: F1 shows the overlay, F5 reloads the scene.");
}

engine::DrawList WindowHost::picture() {
    // A scene loaded at the end of the last frame starts before it is drawn:
    // its cameras and layout are set in their started() hooks.
    engine_.startPending();
    engine::DrawList list = engine::buildDrawList(engine_.scene(), window_->pixelSize(), sizes_);
    // Without a font the player sees no text: say so on screen, too.
    if (!fonts_->problem().empty()) engine::appendNotice(list, fonts_->problem());
    return list;
}

void WindowHost::drawIfChanged() {
    if (engine_.takeChanged()) changePending_ = true;
    if (!changePending_ && !dirty_) return;
    // A small animation well after the last input waits for its turn.
    if (!dirty_ && !pacer_.drawNow(framesRun_)) return;
    changePending_ = false;
    engine::DrawList list = picture();
    // Marked, but nothing that shows changed: the window keeps its picture.
    if (!dirty_ && list == last_) return;
    pacer_.changed(framesRun_);
    if (dirty_) window_->invalidate();
    long long area = 0;
    for (auto& r : window_->draw(list)) area += r.area();
    engine::Vec2 px = window_->pixelSize();
    pacer_.drew(framesRun_, area * FramePacer::kSmallShare <= (long long)(px.x * px.y));
    window_->present();
    last_ = std::move(list);
    dirty_ = false;
    ++draws_;
    if (!firstShown_) {
        firstShown_ = true;
        char text[80];
        std::snprintf(text, sizeof text, "First frame drawn %.0f ms after the process started.",
                      millisecondsSinceStart());
        engine::Log::info(text);
    }
}

void WindowHost::press(engine::Vec2 windowPoint) {
    controls_.pointerUsed();
    engine::Vec2 at = engine::mainView(engine_.scene(), window_->pixelSize()).toDesign(windowPoint);
    pointerDown_ = true;
    if (recorder_)
        recorder_->press(at);
    else
        engine_.press(at);
}

void WindowHost::release(engine::Vec2 windowPoint) {
    if (!pointerDown_) return;
    pointerDown_ = false;
    engine::Vec2 at = engine::mainView(engine_.scene(), window_->pixelSize()).toDesign(windowPoint);
    if (recorder_)
        recorder_->release(at);
    else
        engine_.release(at);
}

void WindowHost::toggleMute() { controls_.stroke(Control::Mute); }

void WindowHost::key(const SDL_KeyboardEvent& ev, bool player) {
    std::optional<Control> c = controlForKey(ev.keysym.sym, (ev.keysym.mod & KMOD_SHIFT) != 0);
    if (!c) return;
    // The room maker's keys, with --debug.
    if (*c == Control::DebugOverlay || *c == Control::Reload) {
        if (hotReload_ && ev.type == SDL_KEYDOWN && !ev.repeat) {
            if (*c == Control::DebugOverlay) DebugOverlay::of(engine_).toggle();
            else reloadAsked_ = true;
        }
        return;
    }
    // While a script plays, the player may still set the sound and the window.
    bool own = *c == Control::Fullscreen || *c == Control::Mute || *c == Control::VolumeUp || *c == Control::VolumeDown;
    if (player || own) controls_.handle(*c, ev.type == SDL_KEYDOWN, ev.repeat != 0);
}

void WindowHost::controller(const SDL_Event& ev, bool player) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                pads_.push_back(pad);
                const char* name = SDL_GameControllerName(pad);
                engine::Log::info(std::string("Game controller: ") + (name ? name : "unnamed") + ".");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    break;
                }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!player) break;
            if (auto c = controlForButton(SDL_GameControllerButton(ev.cbutton.button)))
                controls_.handle(*c, ev.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!player) break;
            bool x = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!x && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            int& was = x ? stickX_ : stickY_;
            int now = stickDirection(was, ev.caxis.value);
            if (now == was) break;
            // A direction let go of ends, one taken starts, as on the D-pad.
            auto direction = [x](int d) {
                return x ? (d < 0 ? Control::Left : Control::Right) : (d < 0 ? Control::Up : Control::Down);
            };
            if (was) controls_.handle(direction(was), false);
            if (now) controls_.handle(direction(now), true);
            was = now;
            break;
        }
        default:
            break;
    }
}

// The window's focus is the app going to the background and back
// (applicationPaused), and while it is lost the app is away.
void WindowHost::changeFocus(bool gained) {
    if (gained == focused_) return;
    bool wasAway = away();
    focused_ = gained;
    if (recorder_)
        recorder_->focus(gained);
    else
        engine_.focus(gained);
    presenceChanged(wasAway);
}

void WindowHost::presenceChanged(bool wasAway) {
    if (away() == wasAway) return;
    engine_.setAway(away());
    if (away()) {
        engine::Log::info("Away: game time stands still until the window is back.");
    } else {
        // No catching up on the time away: the next frame is one frame on.
        origin_ = Clock::now() - std::chrono::duration_cast<Clock::duration>(kFrame * double(framesRun_));
        engine::Log::info("Back: game time runs again.");
    }
}

// `player`: the player's own input counts (not while a script plays).
void WindowHost::handle(const SDL_Event& ev, bool player) {
    switch (ev.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            // The kept picture was lost with the render targets.
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    engine_.platform().screenSize = window_->pixelSize();
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: {
                    if (!player) break;
                    bool wasAway = away();
                    if (ev.window.event == SDL_WINDOWEVENT_HIDDEN || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                        hidden_ = ev.window.event == SDL_WINDOWEVENT_HIDDEN;
                    else
                        minimised_ = ev.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    presenceChanged(wasAway);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (player) changeFocus(ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (player) changeFocus(ev.type == SDL_APP_DIDENTERFOREGROUND);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(ev.key, player);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            controller(ev, player);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch comes as finger events of its own.
            if (!player || ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            if (ev.type == SDL_MOUSEBUTTONDOWN)
                press(window_->toPixels(ev.button.x, ev.button.y));
            else
                release(window_->toPixels(ev.button.x, ev.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            if (!player) break;
            engine::Vec2 px = window_->pixelSize();
            engine::Vec2 at{ev.tfinger.x * px.x, ev.tfinger.y * px.y};
            // One pointer: the first finger down, until it lifts.
            if (ev.type == SDL_FINGERDOWN && !fingerDown_ && !pointerDown_) {
                fingerDown_ = true;
                finger_ = ev.tfinger.fingerId;
                press(at);
            } else if (ev.type == SDL_FINGERUP && fingerDown_ && ev.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                release(at);
            }
            break;
        }
        default:
            break;
    }
}

void WindowHost::waitUntil(Clock::time_point until, bool player) {
    // One wait serves both: it returns at once with what has arrived, else
    // sleeps until something does or the time is up. Each look at the
    // display costs, so a frame makes as few as it can.
    SDL_Event ev;
    while (!closed_) {
        long long left = std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count());
        // What input changes is drawn after the next frame, once objects it
        // showed have started, as the player is meant to see them.
        if (SDL_WaitEventTimeout(&ev, int(left))) {
            if (player) {
                // Input in a quiet scene: the frames due come first, then
                // the input, then frames at the frame rate again.
                runDueFrames();
                pacer_.input(framesRun_);
                until = std::min(until, frameTime(framesRun_ + 1));
            }
            handle(ev, player);
            while (SDL_PollEvent(&ev)) handle(ev, player);
            if (left == 0) return;
            continue;
        }
        // Timed out, or the wait failed: never spin on it.
        if (left > 0) std::this_thread::sleep_until(until);
        return;
    }
}

void WindowHost::runDueFrames() {
    long due = long((Clock::now() - origin_) / kFrame);
    // A rest's frames all run, each at its own game time, up to the frame
    // it was to wake for; time past that is a stall's.
    if (restWake_ >= 0) {
        long limit = restLimit();
        restWake_ = -1;
        runFramesTo(std::min(due, limit));
    }
    if (due - framesRun_ > kMaxCatchUp) {
        // A stall (a debugger, a suspended laptop): go on from now.
        origin_ = Clock::now() - std::chrono::duration_cast<Clock::duration>(kFrame * double(framesRun_ + 1));
        due = framesRun_ + 1;
    }
    runFramesTo(due);
}

void WindowHost::runFramesTo(long frame) {
    while (framesRun_ < frame && !engine_.platform().quitRequested) {
        engine_.frame();
        ++framesRun_;
    }
}

WindowHost::Clock::time_point WindowHost::frameTime(long frame) const {
    return origin_ + std::chrono::duration_cast<Clock::duration>(kFrame * double(frame));
}

void WindowHost::run() {
    origin_ = Clock::now();
    framesRun_ = 0;
    pacer_ = {};
    while (!closed_ && !engine_.platform().quitRequested) {
        if (away()) {
            // No frames: only what the app's going away showed is drawn, and
            // the wait is for what brings it back.
            drawIfChanged();
            SDL_Event ev;
            if (SDL_WaitEventTimeout(&ev, 250)) {
                handle(ev, true);
                while (SDL_PollEvent(&ev)) handle(ev, true);
            }
            continue;
        }
        if (hotReload_) {
            if (reloadAsked_) hotReload_->reload();
            reloadAsked_ = false;
            hotReload_->poll();
        }
        runDueFrames();
        drawIfChanged();
        bool busy = engine_.hasPostedWork() || engine_.tweens().any();
        waitUntil(frameTime(pacer_.nextWake(framesRun_, busy, engine_.idleUntil() - engine_.time())), true);
    }
    if (recorder_) recorder_->finish();
    engine::Log::info("Window closed after " + std::to_string(framesRun_) + " frames; " + std::to_string(draws_) +
                      " pictures drawn.");
}

void WindowHost::step() {
    // The frames due come before what arrived, as in the event wait.
    if (!away()) runDueFrames();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev, true);
    if (closed_ || engine_.platform().quitRequested) return;
    // Away, no frames: only what the app's going away showed is drawn.
    if (!away()) runDueFrames();
    drawIfChanged();
}

std::optional<WindowHost::Clock::time_point> WindowHost::restUntil() {
    if (closed_ || engine_.platform().quitRequested) return std::nullopt;
    // Away, no frames run: it rests until it is back.
    if (away()) return Clock::time_point::max();
    if (dirty_ || changePending_) return std::nullopt;
    long wake = pacer_.restUntil(framesRun_, engine_.idleUntil() - engine_.time());
    if (wake == 0) return std::nullopt;
    restingFrom_ = framesRun_;
    restWake_ = wake;
    return wake == FramePacer::kForever ? Clock::time_point::max() : frameTime(wake);
}

long WindowHost::restLimit() const {
    return restWake_ < FramePacer::kForever ? restWake_ : restingFrom_ + kMaxRest;
}

long WindowHost::framesRested() const {
    if (restWake_ < 0) return 0;
    long due = long((Clock::now() - origin_) / kFrame);
    return std::max(0L, std::min(due, restLimit()) - framesRun_);
}

void WindowHost::wake() {
    if (restWake_ < 0) return;
    // What woke it counts as a change: the frames after it run at the full
    // rate, so that what the frame due changed reaches everything that looks.
    runDueFrames();
    pacer_.changed(framesRun_);
}

int WindowHost::filterInput(void* data, SDL_Event* ev) {
    auto* host = static_cast<WindowHost*>(data);
    switch (ev->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            host->inputComing();
            host->handle(*ev, true);
            if (host->eventArrived) host->eventArrived();
            return 0;  // handled: not queued
        default:
            // Queued for the next step, which a resting loop must take.
            host->wake();
            if (host->eventArrived) host->eventArrived();
            return 1;
    }
}

void WindowHost::inputComing() {
    // Input lands at its game time: the frames due first (a rest's too),
    // then the input, then frames at the frame rate again.
    if (away()) return;
    runDueFrames();
    pacer_.input(framesRun_);
}

void WindowHost::handleInputAtOnce() { SDL_SetEventFilter(filterInput, this); }

void WindowHost::setBackground(bool hidden) {
    // The game time up to now counts before it stands still.
    if (hidden && !away()) runDueFrames();
    changeFocus(!hidden);
    bool wasAway = away();
    hidden_ = hidden;
    presenceChanged(wasAway);
}

void WindowHost::frame() {
    engine_.frame();
    ++framesRun_;
    drawIfChanged();
    waitUntil(origin_ + std::chrono::duration_cast<Clock::duration>(kFrame * double(framesRun_)), false);
}

void WindowHost::pause(const std::string& command) {
    static const char* visible[] = {"scene", "tap", "press", "release", "click", "key", "pad", "focus", "restart"};
    bool show = false;
    for (const char* v : visible) show = show || command == v;
    if (!show) return;
    // The picture stays as the last frame drew it: what the step changed is
    // drawn by the next frame, once what it showed has started.
    auto until = Clock::now() + std::chrono::milliseconds(250);
    waitUntil(until, false);
    // The pause is not game time: the frame clock starts again after it.
    origin_ = Clock::now() - std::chrono::duration_cast<Clock::duration>(kFrame * double(framesRun_));
}

void WindowHost::restart() {
    engine::Log::info("-- restart --");
    engine_.restart();
    if (hotReload_) DebugOverlay::of(engine_);  // a new process: a new overlay
    if (startScene(engine_, start_)) engine_.frame();
    dirty_ = true;
    drawIfChanged();
}

bool WindowHost::screenshot(const std::filesystem::path& file, std::string& error) {
    // Draw the current picture again and read it before it is presented.
    engine::DrawList list = picture();
    if (dirty_) window_->invalidate();
    window_->draw(list);
    engine::Image img = window_->readPixels();
    window_->present();
    last_ = std::move(list);
    dirty_ = false;
    changePending_ = false;
    engine_.takeChanged();
    if (img.rgba.empty()) {
        error = "the window's picture could not be read";
        return false;
    }
    return engine::sdl::savePng(file, img, error);
}

}  // namespace hk
