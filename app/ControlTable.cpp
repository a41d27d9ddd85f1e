/*
 * Holds the bindings in one table and answers lookups by scanning it from the top. The lookups by
 * name first turn text into an SDL code and then use the same scan as live input, so a script and
 * a real key give the same control. An input without a binding gives an empty result.
 */
#include "app/ControlTable.h"

#include <algorithm>
#include <cctype>

namespace hk {

namespace {

// Tab stands in two rows that only the Shift flag tells apart. An empty button list means that no
// controller button reaches that control.
std::vector<ControlBinding> makeTable() {
    return {
        {Control::Next, {SDLK_TAB}, false, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, "Tab", "RB",
         "move the focus to the next thing to tap"},
        {Control::Previous, {SDLK_TAB}, true, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, "Shift+Tab", "LB",
         "move it back"},
        {Control::Up, {SDLK_UP}, false, {SDL_CONTROLLER_BUTTON_DPAD_UP}, "Up", "D-pad up", "move the focus up"},
        {Control::Down, {SDLK_DOWN}, false, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, "Down", "D-pad down",
         "move the focus down"},
        {Control::Left, {SDLK_LEFT}, false, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, "Left", "D-pad left",
         "turn left where the view has a turn arrow, else move the focus left"},
        {Control::Right, {SDLK_RIGHT}, false, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, "Right", "D-pad right",
         "turn right, else move the focus right"},
        {Control::Tap, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, false, {SDL_CONTROLLER_BUTTON_A}, "Enter, Space", "A",
         "tap what has the focus"},
        {Control::Back, {SDLK_ESCAPE, SDLK_AC_BACK}, false, {SDL_CONTROLLER_BUTTON_B}, "Escape", "B",
         "the back key (it acts with --platform android or windows-editor)"},
        {Control::VolumeUp, {SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS}, false, {}, "+", "", "sound louder"},
        {Control::VolumeDown, {SDLK_MINUS, SDLK_KP_MINUS}, false, {}, "-", "", "sound quieter"},
        {Control::Mute, {SDLK_m}, false, {}, "M", "", "sound off and on"},
        {Control::Language, {SDLK_l}, false, {}, "L", "", "switch between English and Japanese"},
        {Control::Fullscreen, {SDLK_F11}, false, {}, "F11", "", "full screen and back"},
        {Control::DebugOverlay, {SDLK_F1}, false, {}, "F1", "",
         "with --debug: the debug overlay (the frame, the flags it reads, the inventory) and back"},
        {Control::Reload, {SDLK_F5}, false, {}, "F5", "", "with --debug: the scene built again from its files"},
    };
}

std::string lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for a negative char, which a non-ASCII
    // byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its rows stay valid.
const std::vector<ControlBinding>& controlTable() {
    static const std::vector<ControlBinding> table = makeTable();
    return table;
}

std::optional<Control> controlForKey(SDL_Keycode key, bool shift) {
    // A binding for Shift goes first while Shift is held; the others take
    // the key with or without it ("+" is Shift and "=" on many keyboards).
    for (bool wantShift : {true, false}) {
        // Shift+Tab finds Previous in the first pass. Shift+Left finds nothing there and gets Left
        // from the second. Without Shift the first pass is skipped, so Tab gives Next.
        if (wantShift && !shift) continue;
        for (const ControlBinding& b : controlTable())
            if (b.shift == wantShift && std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return b.control;
    }
    return std::nullopt;
}

std::optional<Control> controlForButton(SDL_GameControllerButton button) {
    for (const ControlBinding& b : controlTable())
        if (std::find(b.buttons.begin(), b.buttons.end(), button) != b.buttons.end()) return b.control;
    return std::nullopt;
}

// "Shift+Tab" becomes "tab" with Shift set and so gives Previous; "shift++" leaves "+" and gives
// VolumeUp.
std::optional<Control> controlForKeyName(const std::string& name) {
    std::string n = lower(name);
    bool shift = n.rfind("shift+", 0) == 0;
    if (shift) n = n.substr(6);
    // Answered before SDL is asked, and the same with or without the Shift prefix.
    if (n == "back") return Control::Back;
    SDL_Keycode key = n == "+" ? SDLK_PLUS : SDL_GetKeyFromName(n.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return controlForKey(key, shift);
}

std::optional<Control> controlForButtonName(const std::string& name) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(lower(name).c_str());
    // A name SDL knows but the table does not bind, such as "start", also ends with no control.
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return controlForButton(b);
}

}  // namespace hk
