/*
 * Turns each control into a focus move, a tap, a back key event or a change of settings, all
 * through handle. A tap has two halves: tapDown notes which control pressed and where, and the up
 * of that control releases at the same point. So the caller must report ups as well as downs, or
 * the press stays open and blocks further taps.
 */
#include "app/Controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TapArea.h"
#include "presentation/LanguageChoice.h"

namespace hk {

namespace {

constexpr float kVolumeStep = 0.1f;

engine::FocusMove moveOf(Control c) {
    switch (c) {
        case Control::Previous: return engine::FocusMove::Previous;
        case Control::Up: return engine::FocusMove::Up;
        case Control::Down: return engine::FocusMove::Down;
        case Control::Left: return engine::FocusMove::Left;
        case Control::Right: return engine::FocusMove::Right;
        default: return engine::FocusMove::Next;
    }
}

}  // namespace

Controls::Controls(engine::Engine& e, Input input) : engine_(e), input_(std::move(input)) {}

// The callbacks hold the engine by reference, so it must outlive this object.
Controls::Controls(engine::Engine& e)
    : Controls(e, {[&e](engine::Vec2 at) { e.press(at); }, [&e](engine::Vec2 at) { e.release(at); },
                   [&e](bool down) { e.backKey(down); }}) {}

void Controls::tapDown(engine::Vec2 at, Control by) {
    pressing_ = by;
    // Kept because the focus may move before the control comes up, and the release must match the
    // press.
    pressedAt_ = at;
    input_.press(at);
}

void Controls::handle(Control c, bool down, bool repeat) {
    if (!down) {
        if (c == Control::Back) input_.backKey(false);
        // Only the control that pressed can release: while Enter holds a tap, letting go of Left
        // leaves it alone.
        if (pressing_ == c) {
            pressing_.reset();
            input_.release(pressedAt_);
        }
        return;
    }
    engine::KeyFocus& focus = engine_.keyFocus();
    switch (c) {
        case Control::Back:
            if (!repeat) input_.backKey(true);
            break;
        case Control::Left:
        case Control::Right:
            if (engine::TapArea* arrow = focus.shortcut(c == Control::Left ? "left" : "right")) {
                // A held key does not tap the arrow again, and it does not fall through to moving
                // the focus either.
                if (!repeat && !pressing_) tapDown(engine::KeyFocus::centreOf(*arrow), c);
                break;
            }
            focus.move(moveOf(c));
            break;
        case Control::Next:
        case Control::Previous:
        case Control::Up:
        case Control::Down:
            focus.move(moveOf(c));
            break;
        case Control::Tap:
            // One press at a time: a second would overwrite the stored control and point, and the
            // first would lose its release.
            if (repeat || pressing_) break;
            // A hidden focus shows first; the next press taps.
            if (engine::TapArea* area = focus.shown())
                tapDown(engine::KeyFocus::centreOf(*area), c);
            else
                focus.move(engine::FocusMove::Next);
            break;
        case Control::VolumeUp:
            changeVolume(kVolumeStep);
            break;
        case Control::VolumeDown:
            changeVolume(-kVolumeStep);
            break;
        case Control::Mute:
            // Without the repeat check a held key would flip the sound on and off.
            if (!repeat) toggleMute();
            break;
        case Control::Language:
            if (!repeat) LanguageChoice::Toggle();
            break;
        case Control::Fullscreen:
            if (!repeat && toggleFullscreen) toggleFullscreen();
            break;
        case Control::DebugOverlay:
        case Control::Reload:
            break;  // the window's own, with --debug (WindowHost)
    }
}

// Both halves come in one call, so a tap is released before the caller goes on.
void Controls::stroke(Control c) {
    handle(c, true);
    handle(c, false);
}

void Controls::pointerUsed() { engine_.keyFocus().hide(); }

void Controls::changeVolume(float by) {
    engine::Config& config = engine_.config();
    // Rounding to tenths keeps float error from building up over many steps: 0.7 and a step give
    // 0.8, while 1.0 and a step are clamped back to 1.0.
    float volume = std::clamp(std::round((config.number("sound.volume", 1) + by) * 10) / 10, 0.0f, 1.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", volume);
    config.setUser("sound.volume", text);
    engine_.audio().setVolume(volume);
    // Turning the sound up or down is meant to be heard.
    if (config.flag("sound.muted", false)) {
        config.setUser("sound.muted", "false");
        engine_.audio().setMuted(false);
    }
    engine::Log::info("Sound volume " + std::to_string(int(std::lround(volume * 100))) + " %.");
}

void Controls::toggleMute() {
    // A missing setting counts as sound on, so the first toggle mutes.
    bool muted = !engine_.config().flag("sound.muted", false);
    engine_.config().setUser("sound.muted", muted ? "true" : "false");
    engine_.audio().setMuted(muted);
    engine::Log::info(muted ? "Sound muted." : "Sound on.");
}

}  // namespace hk
