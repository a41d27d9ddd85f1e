#pragma once
// The coordinator's record of a room check: every state found, every action
// tried (an edge from one state to the state it led to), and what the room
// offered in each state. The analyses run on it once the exploration is
// over: the states that can still reach the ending, the shortest way (in
// taps) to each state, the hint check and what no state uses.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "checker/CheckResult.h"

namespace hk::check {

class StateGraph {
public:
    static constexpr uint32_t kEnd = 0xfffffffe;      // the ending scene
    static constexpr uint32_t kNowhere = 0xffffffff;  // no state: a crash, another scene

    struct State {
        std::vector<std::string> frames;
        std::array<std::string, 6> slots;
        std::vector<std::pair<uint32_t, int32_t>> flags;  // by flag id, ascending
        bool countdown = false;
        bool hasHint = false;
        std::string hint, hintKey, hintError;
        int32_t hintValue = 0;
        bool hintIsLast = false;  // the catalogue's last row: the walk out
        std::vector<std::string> panels, solvedPanels;
    };
    struct Edge {
        uint32_t from, to;
        uint32_t label;   // interned "action [with item]"
        uint32_t script;  // interned play-script lines
        uint32_t taps;
        bool restart = false;  // quit and continue: not a step in the room
    };

    uint32_t flagId(const std::string& name);
    const std::string& flagName(uint32_t id) const { return flagNames_[id]; }
    uint32_t intern(const std::string& text);
    const std::string& text(uint32_t id) const { return texts_[id]; }

    std::vector<State> states;
    std::vector<Edge> edges;

    // What the room has (from the new game's state).
    std::vector<std::string> hotspots, frames, items;  // frames: those that are shown (not selectors)
    std::vector<std::pair<std::string, std::string>> panels;  // path, its cleared flag
    std::set<std::string> offeredHotspots;
    std::set<std::string> reads, writes;

    // What differs between two states, for people ("Toolbox_Num0: 1 -> 0").
    std::vector<std::string> difference(uint32_t a, uint32_t b) const;

    // The analyses, into the result.
    void analyse(CheckResult& r) const;

    // Shortest ways in taps from the new game: for each state (and, last,
    // the ending) the edge its shortest way ends with, and its length.
    struct Shortest {
        std::vector<uint32_t> via;
        std::vector<uint64_t> taps;
    };
    Shortest shortest() const;
    Path pathTo(uint32_t state, const Shortest& s) const;  // kEnd for the ending
    Path pathThrough(uint32_t edge, const Shortest& s) const;  // to the edge's state, then the edge
    // The ways of findings noted with their edge.
    void fillPaths(std::vector<Finding>& findings, const Shortest& s) const;
    // The states from which one of `targets` (marked) can be reached.
    std::vector<char> reachingBack(std::vector<char> targets) const;

private:
    void hintCheck(CheckResult& r, const std::vector<char>& live, const Shortest& s) const;
    uint32_t index(uint32_t state) const { return state == kEnd ? uint32_t(states.size()) : state; }

    std::unordered_map<std::string, uint32_t> flagIds_;
    std::vector<std::string> flagNames_;
    std::unordered_map<std::string, uint32_t> textIds_;
    std::vector<std::string> texts_;
};

}  // namespace hk::check
