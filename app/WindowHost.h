#pragma once
// Runs the game in its window. Game time advances by frames at 60 a
// second, whether or not anything is drawn; a picture is drawn only when the
// engine marks a change (or the window is resized or uncovered), and only
// what changed is redrawn. Between frames the host sleeps in the event wait,
// never spinning; FramePacer says when it wakes (a quiet scene's frames run
// a few at a wake) and when a small animation is drawn.
//
// Input: the mouse and touch are one pointer (the engine's press and
// release, through the main camera's mapping); the keys and game
// controllers work the desktop's controls (app/ControlTable.h: keyboard
// focus, taps, the back key, volume, mute, language, full screen, and with
// --debug the debug overlay and a reload of the scene); the
// window's focus is the app going to the background and returning. While
// the window is hidden, minimised or out of focus the app is away, as a
// phone's app in the background: no frames run (game time stands still),
// the sound holds, and on return the frame clock goes on from where it
// stopped. The same host runs a play script, drawing
// as it goes, with a short pause after each visible step. Pictures are drawn
// after frames, never between input and the next frame, so objects that
// input showed are drawn once they have started (as screenshots show them).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/Controls.h"
#include "app/FramePacer.h"
#include "app/HotReload.h"
#include "app/PlayScript.h"
#include "app/Recorder.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"

namespace engine::sdl {
class Fonts;
class Window;
}  // namespace engine::sdl

namespace hk {

class WindowHost : public ScriptHost {
public:
    // SDL must be running with video (SdlContext). The window opens in
    // start().
    WindowHost(engine::Engine& e, std::string startScene, engine::Vec2 size, size_t textureBudget);
    ~WindowHost() override;

    // Opens the window and shows the first frame, having loaded the first
    // scene unless a script that begins with it will. Throws
    // std::runtime_error when no window opens.
    bool start(bool loadScene = true);
    // Writes what the player does to `file` (after start).
    void record(std::ostream& out);
    // The room maker's tools (--debug): F1 the debug overlay, F5 and changed
    // files under the assets a hot reload (app/DebugOverlay.h, app/HotReload.h).
    void enableDebug();
    // The player's session, until the window closes or the game quits.
    void run();
    // One turn of the session without waiting, for a host whose loop is the
    // browser's: what arrived, the frames due, and a picture if one changed.
    void step();
    // Handles the player's input inside SDL's own delivery of it rather than
    // at the next turn: in a browser, what a tap opens (a link, the share
    // sheet, sound) must start within the page's event handler.
    void handleInputAtOnce();
    // Called after each event that arrives (with handleInputAtOnce): a loop
    // that rests wakes for it.
    std::function<void()> eventArrived;
    // For a loop that can rest (the browser's, after step()): when it may
    // sleep until, or none while the next display frame has work. Nothing
    // then moves: nothing has changed for a frame or two, nothing waits for
    // the next frame, and the next frame with work by time alone is later
    // (time_point::max(): nothing comes by time alone, or the app is away).
    // The frames rested over run when it wakes, each at its own game time,
    // as the sleeping loop of run() runs them: at the next step(), or first
    // thing when input comes.
    std::optional<std::chrono::steady_clock::time_point> restUntil();
    // Something other than input woke a resting loop (its time came, posted
    // work, the page shown again): the frames due run now.
    void wake();
    // Input is about to be handled (SDL's, or the page's own buttons): the
    // frames due run first, a rest's too, so that it lands at its game time.
    void inputComing();
    // The frames of game time that a rest has passed over so far, which run
    // when it wakes (0 while the loop runs).
    long framesRested() const;
    // The app went to the background (true) or came back: the game is told,
    // and its time stands still until it returns.
    void setBackground(bool hidden);
    // The sound on or off (the M key; the page's mute button), kept in the
    // user's configuration.
    void toggleMute();
    // Away from the player: hidden (or in the background), minimised or out
    // of focus. No frames run meanwhile. In a page the focus comes and goes
    // with the browser's own controls; only its visibility makes it away.
    bool away() const { return hidden_ || minimised_ || (!focused_ && kFocusMeansAway); }

    // ScriptHost
    engine::Engine& engine() override { return engine_; }
    void frame() override;
    void restart() override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    void pause(const std::string& command) override;
    bool stopped() override { return closed_; }
    Controls& controls() override { return controls_; }

    int picturesDrawn() const { return draws_; }
    const engine::DrawList& lastPicture() const { return last_; }  // the list last drawn

private:
    using Clock = std::chrono::steady_clock;
#ifdef __EMSCRIPTEN__
    static constexpr bool kFocusMeansAway = false;
#else
    static constexpr bool kFocusMeansAway = true;
#endif
    void handle(const SDL_Event& ev, bool player);
    void press(engine::Vec2 windowPoint);
    void release(engine::Vec2 windowPoint);
    engine::DrawList picture();  // what the window shows now
    void openWindow();
    void drawIfChanged();
    void key(const SDL_KeyboardEvent& ev, bool player);
    void controller(const SDL_Event& ev, bool player);
    // Applies a change of hidden_, minimised_ or focused_.
    void presenceChanged(bool wasAway);
    // Sleeps in the event wait until `until`, handling what arrives.
    void waitUntil(Clock::time_point until, bool player);
    void runDueFrames();
    void runFramesTo(long frame);
    long restLimit() const;  // the last frame a rest's catching up runs
    Clock::time_point frameTime(long frame) const;  // when frame number `frame` is due
    void changeFocus(bool gained);
    static int filterInput(void* host, SDL_Event* ev);

    engine::Engine& engine_;
    std::string start_;
    engine::Vec2 size_;  // asked for ({0, 0}: fit the desktop)
    size_t textureBudget_;
    std::unique_ptr<engine::sdl::Fonts> fonts_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<HotReload> hotReload_;  // with --debug
    bool reloadAsked_ = false;
    Controls controls_;
    std::vector<SDL_GameController*> pads_;
    int stickX_ = 0, stickY_ = 0;  // the left stick's direction, -1, 0 or 1
    engine::PictureSizes sizes_;
    engine::DrawList last_;
    bool dirty_ = true;      // the window needs a picture, changed or not
    bool changePending_ = false;  // the engine marked a change not drawn yet
    bool closed_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    bool minimised_ = false;
    bool firstShown_ = false;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    Clock::time_point origin_;
    long framesRun_ = 0;
    long restingFrom_ = 0;  // the frame a rest began after
    long restWake_ = -1;    // the frame it wakes for (FramePacer::kForever: none); -1: not resting
    FramePacer pacer_;
    int draws_ = 0;
};

// Milliseconds since this process started (from the kernel's start time
// where it is known, else since main began).
double millisecondsSinceStart();

}  // namespace hk
