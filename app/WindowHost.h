#pragma once
// Runs the game in its window. Game time advances by frames at 60 a
// second, whether or not anything is drawn; a picture is drawn only when the
// engine marks a change (or the window is resized or uncovered), so a still
// scene costs next to nothing. Between frames the host sleeps in the event
// wait, never spinning; with vsync the present waits for the display too.
//
// Input: the mouse and touch are one pointer (the engine's press and
// release, through the main camera's mapping); Escape and Android's back
// button are the back key; the window's focus is the app going to the
// background and returning. F11 toggles full screen, M the sound (kept in
// the user's configuration). The same host runs a play script, drawing
// as it goes, with a short pause after each visible step. Pictures are drawn
// after frames, never between input and the next frame, so objects that
// input showed are drawn once they have started (as screenshots show them).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/FramePacer.h"
#include "app/PlayScript.h"
#include "app/Recorder.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"

namespace engine::sdl {
class Fonts;
class MixerAudio;
class Window;
}  // namespace engine::sdl

namespace hk {

class WindowHost : public ScriptHost {
public:
    // SDL must be running with video (SdlContext). `audio` is the engine's
    // backend when it is the mixer (nullptr: no sound device). The window
    // opens in start().
    WindowHost(engine::Engine& e, engine::sdl::MixerAudio* audio, std::string startScene, engine::Vec2 size,
               size_t textureBudget);
    ~WindowHost() override;

    // Opens the window and shows the first frame, having loaded the first
    // scene unless a script that begins with it will. Throws
    // std::runtime_error when no window opens.
    bool start(bool loadScene = true);
    // Writes what the player does to `file` (after start).
    void record(std::ostream& out);
    // The player's session, until the window closes or the game quits.
    void run();

    // ScriptHost
    engine::Engine& engine() override { return engine_; }
    void frame() override;
    void restart() override;
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    void pause(const std::string& command) override;
    bool stopped() override { return closed_; }

    int picturesDrawn() const { return draws_; }

private:
    using Clock = std::chrono::steady_clock;
    void handle(const SDL_Event& ev, bool player);
    void press(engine::Vec2 windowPoint);
    void release(engine::Vec2 windowPoint);
    void openWindow();
    void drawIfChanged();
    void toggleMute();
    // Sleeps in the event wait until `until`, handling what arrives.
    void waitUntil(Clock::time_point until, bool player);
    void runDueFrames();
    Clock::time_point frameTime(long frame) const;  // when frame number `frame` is due

    engine::Engine& engine_;
    engine::sdl::MixerAudio* audio_;
    std::string start_;
    engine::Vec2 size_;  // asked for ({0, 0}: fit the desktop)
    size_t textureBudget_;
    std::unique_ptr<engine::sdl::Fonts> fonts_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<Recorder> recorder_;
    engine::PictureSizes sizes_;
    engine::DrawList last_;
    bool dirty_ = true;      // the window needs a picture, changed or not
    bool changePending_ = false;  // the engine marked a change not drawn yet
    bool closed_ = false;
    bool focused_ = true;
    bool firstShown_ = false;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    Clock::time_point origin_;
    long framesRun_ = 0;
    FramePacer pacer_;
    int draws_ = 0;
};

// Milliseconds since this process started (from the kernel's start time
// where it is known, else since main began).
double millisecondsSinceStart();

}  // namespace hk
