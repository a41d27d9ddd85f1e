#pragma once
// Keyboard and game-controller focus: one of the tap areas that the player
// could tap now. Those are the areas that are shown and switched on, that
// something on their object answers (a hotspot, a button; not a backdrop
// that only blocks taps), and that a tap at their centre would reach. Tab
// order is reading order (rows from the top, each from the left); the
// direction moves go to the nearest area that way. The focus shows only
// after a focus move and hides when the pointer is used; a tap on it goes
// through the engine's press and release like a pointer's.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Engine;
class TapArea;

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

class KeyFocus {
public:
    explicit KeyFocus(Engine& e) : engine_(e) {}

    // What may take the focus, in Tab order.
    std::vector<TapArea*> candidates();

    // Moves the focus and shows it. Without a focused area, any move takes
    // the first in Tab order (the last for Previous). Returns the focused
    // area (nullptr: nothing to focus).
    TapArea* move(FocusMove m);
    // The focused area while it may still take the focus, else nullptr.
    TapArea* current();
    // current() while the focus shows (what is drawn).
    TapArea* shown();
    bool visible() const { return visible_; }
    void hide();
    // Forgets the focus (a new scene).
    void clear();

    // The area that `key` taps ("left", "right"; see TapArea::key), when
    // one may take the focus now.
    TapArea* shortcut(std::string_view key);

    // Where a tap on an area lands: its centre, in design pixels.
    static Vec2 centreOf(const TapArea& area);

private:
    bool reachable(TapArea& area);
    void focus(TapArea* area);

    Engine& engine_;
    std::weak_ptr<Component> current_;
    bool visible_ = false;
};

}  // namespace engine
