#pragma once
// A state of the room as the checker merges them: what the game keeps (the
// flag map, the inventory, the frame shown, and the stored copies of the
// frame and the inventory, with any flag whose stored value differs from
// the map) and what a step leaves in memory that matters: whether the
// bomb's countdown runs, the faces the dials of a panel in view show (kept
// in the panel until the frame is left), which hotspots of the view take
// taps, and which buttons of the panels elsewhere would (a solved knob
// hides its buttons for as long as the process lives). The selected item is
// left out:
// every action selects what it needs first, so it never changes what
// follows.

#include <array>
#include <set>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/FlagMap.h"

namespace hk::check {

class RoomView;

struct RoomState {
    std::string scene;
    std::vector<std::string> frames;  // paths of the active frames
    std::array<std::string, 6> slots;
    FlagMap::Values flags;
    std::string currentFrame;  // stored "CurrentFrame"
    std::string storedItems;   // stored "Items"
    std::vector<std::string> unsaved;  // "key=stored value" where the store differs from the map
    bool countdown = false;
    std::vector<std::string> dials;  // "panel path=faces" for each face panel in view
    std::string tappable;  // per tap area of the views, then per panel button elsewhere: 1 takes taps

    // `suspects`: the flags that may differ from the store (those written
    // since the last capture and those that differed then); the store
    // changes only by saves, which write every flag of the map.
    static RoomState capture(RoomView& view, const std::set<std::string>& suspects);
    // Equal texts, equal states. The progress key leaves out where the
    // player stands and the countdown: the states of one progress are the
    // views a player can walk between without changing anything kept.
    std::string key() const;
    std::string progressKey() const;
    using Hash = std::pair<uint64_t, uint64_t>;
    static Hash hashOf(const std::string& key);
};

}  // namespace hk::check
