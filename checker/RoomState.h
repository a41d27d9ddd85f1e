#pragma once
// A state of the room as the checker merges them: what the game keeps (the
// flag map, the inventory, the frame shown, and the stored copies of the
// frame and the inventory, with any flag whose stored value differs from
// the map) and what a step leaves in memory that matters: whether the
// bomb's countdown runs, the faces the dials of a panel in view show (kept
// in the panel until the frame is left), which hotspots of the view take
// taps, and which buttons of the panels elsewhere would (a solved knob
// hides its buttons for as long as the process lives). The selected item is
// left out: every action selects what it needs first, so it never changes
// what follows.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hk::check {

class RoomView;

struct RoomState {
    using Hash = std::pair<uint64_t, uint64_t>;

    std::vector<std::string> frames;  // paths of the active frames
    std::array<std::string, 6> slots;
    std::string currentFrame;  // stored "CurrentFrame"
    std::string storedItems;   // stored "Items"
    std::vector<std::string> unsaved;  // "key=stored value" where the store differs from the map
    bool countdown = false;
    bool defused = false;  // the bomb: a flag that no store keeps
    bool dialsMoved = false;  // a panel in view shows faces other than its flags hold
    // Equal states, equal hashes. The progress leaves out where the player
    // stands and the countdown: the states of one progress are the views a
    // player can walk between without changing anything kept.
    Hash hash{0, 0}, progress{0, 0};
    // Of the hash, the part that only the process's memory keeps (which
    // panel buttons out of view would take taps): states alike in it
    // restart alike.
    uint64_t memory = 0;

    // `suspects`: the flags that may differ from the store (those written
    // since the last capture and those that differed then); the store
    // changes only by saves, which write every flag of the map. The flags
    // themselves are read from the map where they are needed, not kept.
    static RoomState capture(RoomView& view, const std::set<std::string>& suspects);
    // Memory holds nothing that the store lacks: a restart over the store
    // shows this state again, as far as the state can tell.
    bool freshMemory() const;
    // Two independent 64-bit hashes of a text: equal pairs mean equal texts.
    static Hash hashOf(std::string_view text);
    // For hash tables keyed by a Hash (already well mixed).
    struct HashOfHash {
        size_t operator()(const Hash& h) const { return size_t(h.first ^ (h.second * 0x9e3779b97f4a7c15ull)); }
    };
};

}  // namespace hk::check
