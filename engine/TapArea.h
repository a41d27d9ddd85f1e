#pragma once
// The area of an object that takes presses: a rectangle centred on the
// object (plus an offset), scaled with it. A switched-off area takes no taps
// and lets them through to what lies beneath.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

template <class T>
class ClassInfo;

class TapArea : public Component {
public:
    Vec2 size{100, 100};  // design pixels
    Vec2 offset{0, 0};
    bool enabled = true;
    int order = 0;        // higher lies above; later in the tree breaks ties
    // A direction key that taps it ("left", "right"), for the keyboard and
    // the game controller; empty: none.
    std::string key;

    static void describe(ClassInfo<TapArea>& c);

    Rect worldRect() const;
    // On screen: the overlay of a Canvas lies above the room.
    bool onOverlay() const;
};

// Marks the root of the screen overlay (on-screen buttons and images): it is
// drawn above the room and its areas take taps first.
class Canvas : public Component {
public:
    int order = 0;  // among several overlays
    static void describe(ClassInfo<Canvas>& c);
};

}  // namespace engine
