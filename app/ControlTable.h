#pragma once
// What the keys and the game controller's buttons do on the desktop: one
// table, from which the window's input, the play scripts' "key" and "pad"
// commands, --help and the manual page are all made.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace hk {

enum class Control {
    Back,        // the back key (it acts where the platform has one)
    Next,        // keyboard focus to the next thing to tap
    Previous,
    Up,          // focus that way
    Down,
    Left,        // taps the view's turn arrow that way, else moves the focus
    Right,
    Tap,         // taps what has the focus
    VolumeUp,
    VolumeDown,
    Mute,
    Language,    // English and Japanese, in turn
    Fullscreen,  // the window only
    DebugOverlay,  // with --debug, the window only: the room maker's overlay
    Reload,        // with --debug: the scene built again from its files
};

struct ControlBinding {
    Control control;
    std::vector<SDL_Keycode> keys;                 // any of them
    bool shift = false;                            // only with Shift held
    std::vector<SDL_GameControllerButton> buttons;
    std::string keysText;                          // how the help names them
    std::string buttonsText;
    std::string help;
};

const std::vector<ControlBinding>& controlTable();

std::optional<Control> controlForKey(SDL_Keycode key, bool shift);
std::optional<Control> controlForButton(SDL_GameControllerButton button);

// A key as play scripts name it: SDL's key name ("Tab", "Left", "Return",
// "Space", "Escape", "L", "=", "Keypad +"), case aside, with "shift+" before
// it for Shift; "back" is Escape. Nothing for a name that SDL does not know.
std::optional<Control> controlForKeyName(const std::string& name);
// A controller button by SDL's name ("a", "b", "dpleft", "leftshoulder").
std::optional<Control> controlForButtonName(const std::string& name);

}  // namespace hk
