#pragma once
// Carries out the desktop's controls (app/ControlTable.h) over a running
// game, for the window's keys and game controllers and for play scripts
// alike: the keyboard focus and taps on it, the turn arrows, the back key,
// the volume, the mute, the language and full screen. Volume and mute are
// kept in the user's configuration ("sound.volume", "sound.muted").

#include <functional>
#include <optional>

#include "app/ControlTable.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace hk {

class Controls {
public:
    // Where taps and the back key go: straight to the engine, or through the
    // window's recorder, which passes them on.
    struct Input {
        std::function<void(engine::Vec2)> press, release;
        std::function<void(bool down)> backKey;
    };
    Controls(engine::Engine& e, Input input);
    explicit Controls(engine::Engine& e);  // straight to the engine

    // A control went down (`repeat`: held, the key repeating) or up.
    void handle(Control c, bool down, bool repeat = false);
    // A down and an up, as a play script's "key" or "pad" gives it.
    void stroke(Control c);

    // The pointer was used: the focus hides until the next focus move.
    void pointerUsed();

    // The window's full screen switch; none headless.
    std::function<void()> toggleFullscreen;

private:
    void tapDown(engine::Vec2 at, Control by);
    void changeVolume(float by);
    void toggleMute();

    engine::Engine& engine_;
    Input input_;
    // The control that pressed an area, released where it pressed.
    std::optional<Control> pressing_;
    engine::Vec2 pressedAt_;
};

}  // namespace hk
