#pragma once
// The coordinator's record of a room check: every state found, every action
// tried (an edge from one state to the state it led to), and what the room
// offered in each state; and the ways through it: the shortest (in taps)
// from the new game to each state, each as a play script. Where ways tie,
// the one through the state of least hash and the first action in its list
// wins, so that the same room gives the same ways, whatever order it was
// explored in. The analyses (Analysis) read it once the room is explored.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "checker/CheckResult.h"
#include "checker/RoomState.h"

namespace hk::check {

class StateGraph {
public:
    static constexpr uint32_t kEnd = 0xfffffffe;      // the ending scene
    static constexpr uint32_t kNowhere = 0xffffffff;  // no state: a crash, another scene

    struct State {
        RoomState::Hash hash{0, 0};
        bool described = false;
        std::vector<std::string> frames;
        std::array<std::string, 6> slots;
        std::vector<std::pair<uint32_t, int32_t>> flags;  // by flag id, ascending
        bool countdown = false;
        uint64_t picture = 0;  // what its frames show (RoomView::picture)
        bool hasHint = false;
        std::string hint, hintKey, hintError;
        int32_t hintValue = 0;
        bool hintIsLast = false;  // the catalogue's last row: the walk out
        std::vector<std::string> panels, solvedPanels;
        // The value of a flag here; none when the state lacks it.
        const int32_t* flag(uint32_t id) const;
    };
    struct Edge {
        uint32_t from, to;
        uint32_t label;   // interned "action [with item]"
        uint32_t script;  // interned play-script lines
        uint32_t taps;
        // Its place among the actions of its state: the action's index in
        // the state's list, the item selected for it, and 0 for the action
        // itself or n for a quit at its n-th moment.
        uint32_t action, item, moment;
        bool restart = false;            // quit and continue: not a step in the room
        std::vector<uint32_t> selected;  // interned: the items it selected
    };
    // What a hint's page states (HintFacts).
    struct Fact {
        int32_t page;
        std::string says, key;
        int32_t v;
    };

    uint32_t flagId(const std::string& name);
    const std::string& flagName(uint32_t id) const { return flagNames_[id]; }
    // The id of a flag known by name, or none.
    const uint32_t* findFlag(const std::string& name) const;
    uint32_t intern(const std::string& text);
    const std::string& text(uint32_t id) const { return texts_[id]; }

    std::vector<State> states;
    std::vector<Edge> edges;
    std::vector<std::string> rootScript;  // the new game's own lines after "scene ROOM"
    std::string room, ending;

    // What the room has (from the new game's state).
    std::vector<std::string> hotspots, frames, items;  // frames: those that are shown (not selectors)
    std::vector<std::pair<std::string, std::string>> panels;  // path, its cleared flag
    std::map<std::string, std::vector<Fact>> facts;           // by hint id
    std::unordered_set<std::string> offeredHotspots, enteredPanels;
    std::set<std::string> reads, writes;

    // The flags whose values differ between two states (or that one lacks).
    static std::vector<uint32_t> changed(const State& a, const State& b);
    // What differs between two states, for people ("Toolbox_Num0: 1 -> 0").
    std::vector<std::string> difference(uint32_t a, uint32_t b) const;

    // Shortest ways from the new game: for each state (and, last, the
    // ending) the edge its way ends with and its length, in taps (the high
    // bits) and steps.
    struct Shortest {
        std::vector<uint32_t> via;
        std::vector<uint64_t> length;
        static constexpr uint64_t kFar = ~uint64_t(0);
        uint64_t to(uint32_t state) const;
    };
    Shortest shortest() const;
    static uint64_t weight(const Edge& e) { return (uint64_t(e.taps) << 20) + 1; }
    uint32_t index(uint32_t state) const { return state == kEnd ? uint32_t(states.size()) : state; }
    // The way to a state (kEnd for the ending), or to an edge's state and
    // then the edge; both end with what holds where they lead.
    Path pathTo(uint32_t state, const Shortest& s) const;
    Path pathThrough(uint32_t edge, const Shortest& s) const;
    // Of edges that show one thing, the one whose way is shortest (ties:
    // by state hash, then by place among the actions).
    uint32_t firstOf(const std::vector<uint32_t>& edges, const Shortest& s) const;
    // Edge a before edge b among ties.
    bool before(uint32_t a, uint32_t b) const;
    // The states from which one of `targets` (marked) can be reached.
    std::vector<char> reachingBack(std::vector<char> targets) const;
    // The steps into each state (the ending last), by the state they come
    // from: made once for many reachingBack.
    struct Back {
        std::vector<uint32_t> start, from;  // state i's: from[start[i]] to from[start[i + 1]]
    };
    Back back() const;
    std::vector<char> reachingBack(std::vector<char> targets, const Back& back) const;

private:
    void walk(uint32_t state, const Shortest& s, Path& p) const;
    void expectations(uint32_t state, Path& p) const;

    std::unordered_map<std::string, uint32_t> flagIds_;
    std::vector<std::string> flagNames_;
    std::unordered_map<std::string, uint32_t> textIds_;
    std::vector<std::string> texts_;
};

}  // namespace hk::check
