#pragma once
// One thing a player can do in a state of the room, as the room checker
// tries it: a tap on a hotspot (with an item selected first, or none), the
// entry of a panel's answer or of a wrong answer, the opening of a solved
// panel, a restart (quit and continue), or waiting for the bomb's
// countdown to run out.

#include <cstdint>
#include <string>

#include "checker/Message.h"
#include "engine/Math.h"

namespace hk::check {

enum class ActionKind : uint8_t { Tap, PanelAnswer, PanelWrong, PanelOpen, Restart, Timeout };

struct Action {
    ActionKind kind = ActionKind::Tap;
    std::string target;    // the hotspot's or the panel's object path
    engine::Vec2 at{};     // Tap: where hit testing reaches the hotspot
    bool explosion = false;  // sets the bomb off: explored once in the whole room

    // "tap /Frames/walls/N/hsDarts", "enter the answer of /Frames/...", ...
    std::string label() const;
    void write(Message& m) const;
    static Action read(Message& m);
};

}  // namespace hk::check
