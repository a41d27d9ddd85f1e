/*
 * Keeps states and edges by index and names and texts by interned id, and derives from them the
 * shortest ways, the play scripts that follow them and the states that lead to a target. State 0
 * is the new game, where the ways start; the ending has no State and takes the slot just past the
 * last state in lists made per state. The result of shortest() feeds pathTo, pathThrough and
 * firstOf, as that of back() feeds reachingBack. Both results hold indices into the lists as they
 * stood, so they must be made again once states or edges grow.
 */
#include "checker/StateGraph.h"

#include <algorithm>
#include <queue>
#include <sstream>

namespace hk::check {

namespace {

constexpr uint32_t kNone = 0xffffffff;

void appendLines(const std::string& text, std::vector<std::string>& out) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
}

}  // namespace

// Walks both flag lists in step, which works only because each is ascending by id. With {1:5, 2:0}
// and {2:1, 3:4} the result is 1, 2, 3: flag 1 is missing from b, 2 differs in value and 3 is
// missing from a.
std::vector<uint32_t> StateGraph::changed(const State& a, const State& b) {
    std::vector<uint32_t> out;
    auto i = a.flags.begin(), j = b.flags.begin();
    while (i != a.flags.end() || j != b.flags.end()) {
        if (j == b.flags.end() || (i != a.flags.end() && i->first < j->first)) {
            out.push_back((i++)->first);
        } else if (i == a.flags.end() || j->first < i->first) {
            out.push_back((j++)->first);
        } else {
            if (i->second != j->second) out.push_back(i->first);
            ++i, ++j;
        }
    }
    return out;
}

const int32_t* StateGraph::State::flag(uint32_t id) const {
    // INT32_MIN makes the probe the least pair with this id, so the search lands on the flag's
    // entry whatever its value. The pointer returned goes stale when the flags change.
    auto it = std::lower_bound(flags.begin(), flags.end(), std::make_pair(id, INT32_MIN));
    return it != flags.end() && it->first == id ? &it->second : nullptr;
}

uint32_t StateGraph::flagId(const std::string& name) {
    // The next id is the current size of flagNames_, so the name must be appended exactly when the
    // map took a new entry; otherwise ids and names drift apart.
    auto [it, fresh] = flagIds_.try_emplace(name, uint32_t(flagNames_.size()));
    if (fresh) flagNames_.push_back(name);
    return it->second;
}

const uint32_t* StateGraph::findFlag(const std::string& name) const {
    auto it = flagIds_.find(name);
    return it == flagIds_.end() ? nullptr : &it->second;
}

uint32_t StateGraph::intern(const std::string& text) {
    auto [it, fresh] = textIds_.try_emplace(text, uint32_t(texts_.size()));
    if (fresh) texts_.push_back(text);
    return it->second;
}

uint64_t StateGraph::Shortest::to(uint32_t state) const { return state < length.size() ? length[state] : kFar; }

// Compares by state hash and by text, not by index or interned id: those depend on the order of
// exploration, and the choice between ties must not.
bool StateGraph::before(uint32_t a, uint32_t b) const {
    const Edge &x = edges[a], &y = edges[b];
    if (x.from != y.from) {
        if (x.from >= states.size() || y.from >= states.size()) return x.from < y.from;
        return states[x.from].hash < states[y.from].hash;
    }
    if (x.action != y.action) return x.action < y.action;
    if (x.item != y.item) return text(x.item) < text(y.item);
    if (x.moment != y.moment) return x.moment < y.moment;
    // The same action again (a step that led elsewhere when walked again).
    auto hashOf = [this](uint32_t s) { return s < states.size() ? states[s].hash : RoomState::Hash{s, s}; };
    return hashOf(x.to) < hashOf(y.to);
}

// Dijkstra's search over weights that put taps above bit 20 and count one per step: two taps in
// one step weigh 2097153, so fewer taps win first and fewer steps second, as long as a way has
// less than 2^20 steps. States that cannot be reached keep kFar and no via edge.
StateGraph::Shortest StateGraph::shortest() const {
    size_t n = states.size() + 1;
    std::vector<std::vector<uint32_t>> out(states.size());
    for (uint32_t e = 0; e < edges.size(); ++e)
        if (edges[e].from < states.size() && edges[e].to != kNowhere) out[edges[e].from].push_back(e);
    Shortest s{std::vector<uint32_t>(n, kNone), std::vector<uint64_t>(n, Shortest::kFar)};
    if (states.empty()) return s;
    using Item = std::pair<uint64_t, uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    s.length[0] = 0;
    open.push({0, 0});
    while (!open.empty()) {
        auto [d, at] = open.top();
        open.pop();
        // A state is pushed again each time its length improves, so entries with an outdated
        // length are dropped here. The ending must stop here too, as it has no list in out.
        if (d != s.length[at] || at == states.size()) continue;
        for (uint32_t e : out[at]) {
            uint32_t to = index(edges[e].to);
            uint64_t via = d + weight(edges[e]);
            if (via < s.length[to]) {
                s.length[to] = via;
                open.push({via, to});
            }
        }
    }
    // Of the edges that end a shortest way, the first by state hash and
    // place: the lengths do not depend on the order states were found in,
    // and neither does this choice.
    for (uint32_t e = 0; e < edges.size(); ++e) {
        const Edge& edge = edges[e];
        if (edge.to == kNowhere || edge.from >= states.size() || s.length[edge.from] == Shortest::kFar) continue;
        uint32_t to = index(edge.to);
        // The new game gets no via edge, which is where walk stops. Every weight is at least 1, so
        // each via edge comes from a state with a smaller length and the chain cannot run in a
        // circle.
        if (to == 0 || s.length[edge.from] + weight(edge) != s.length[to]) continue;
        if (s.via[to] == kNone || before(e, s.via[to])) s.via[to] = e;
    }
    return s;
}

// Follows the via edges back from the state to the new game, then replays them in forward order.
// For a state without a way the chain is empty and only the opening lines are written.
void StateGraph::walk(uint32_t state, const Shortest& s, Path& p) const {
    p.script.push_back("scene " + room);
    p.script.insert(p.script.end(), rootScript.begin(), rootScript.end());
    std::vector<uint32_t> chain;
    for (uint32_t at = index(state); at != 0 && at < s.via.size() && s.via[at] != kNone; at = edges[s.via[at]].from)
        chain.push_back(s.via[at]);
    std::reverse(chain.begin(), chain.end());
    for (uint32_t e : chain) {
        p.taps += int(edges[e].taps);
        p.steps.push_back(text(edges[e].label));
        appendLines(text(edges[e].script), p.script);
    }
}

// What holds where a way leads: the ending's scene, or the flags that
// differ from the new game's, the six slots and the frames shown.
void StateGraph::expectations(uint32_t state, Path& p) const {
    if (state == kEnd) {
        p.script.push_back("expect scene " + ending);
        return;
    }
    // kNowhere lies past the last state too, so a way that ends there gets no expectations.
    if (state >= states.size() || !states[state].described) return;
    const State& s = states[state];
    p.script.push_back("# where it leads:");
    const State& start = states[0];
    for (auto& [id, v] : s.flags) {
        const int32_t* was = start.flag(id);
        if (!was || *was != v) p.script.push_back("expect flag " + flagName(id) + " " + std::to_string(v));
    }
    std::string slots;
    for (size_t i = 0; i < s.slots.size(); ++i) slots += (i ? "," : "") + s.slots[i];
    p.script.push_back("expect items " + slots);
    for (auto& f : s.frames) p.script.push_back("expect active " + f);
}

Path StateGraph::pathTo(uint32_t state, const Shortest& s) const {
    Path p;
    walk(state, s, p);
    expectations(state, p);
    return p;
}

// The edge need not lie on a shortest way: the way to its starting state comes first, then the
// edge itself, so a step to kNowhere can be shown as well.
Path StateGraph::pathThrough(uint32_t e, const Shortest& s) const {
    const Edge& edge = edges[e];
    Path p;
    walk(edge.from, s, p);
    p.taps += int(edge.taps);
    p.steps.push_back(text(edge.label));
    appendLines(text(edge.script), p.script);
    expectations(edge.to, p);
    return p;
}

uint32_t StateGraph::firstOf(const std::vector<uint32_t>& list, const Shortest& s) const {
    uint32_t best = kNone;
    uint64_t bestLength = Shortest::kFar;
    for (uint32_t e : list) {
        if (e >= edges.size()) continue;
        uint64_t from = s.to(edges[e].from);
        // kFar is passed on without the weight, since adding to it would wrap round to a tiny
        // length and make an unreachable edge win. Such an edge is chosen only if no reachable one
        // is listed; an empty list gives kNone.
        uint64_t length = from == Shortest::kFar ? from : from + weight(edges[e]);
        if (best == kNone || length < bestLength || (length == bestLength && before(e, best))) {
            best = e;
            bestLength = length;
        }
    }
    return best;
}

std::vector<std::string> StateGraph::difference(uint32_t a, uint32_t b) const {
    std::vector<std::string> out;
    if (a >= states.size() || b >= states.size()) return out;
    const State &x = states[a], &y = states[b];
    auto value = [](const State& s, uint32_t id) -> std::string {
        const int32_t* v = s.flag(id);
        return v ? std::to_string(*v) : "(none)";
    };
    for (uint32_t f : changed(x, y)) out.push_back(flagName(f) + ": " + value(x, f) + " -> " + value(y, f));
    auto joined = [](const std::vector<std::string>& v) {
        std::string j;
        for (auto& s : v) j += (j.empty() ? "" : " ") + s;
        return j;
    };
    if (x.frames != y.frames) out.push_back("frame: " + joined(x.frames) + " -> " + joined(y.frames));
    for (size_t i = 0; i < x.slots.size(); ++i)
        if (x.slots[i] != y.slots[i]) out.push_back("slot " + std::to_string(i) + ": " + x.slots[i] + " -> " + y.slots[i]);
    if (x.countdown != y.countdown) out.push_back(y.countdown ? "countdown: stopped -> running" : "countdown: running -> stopped");
    return out;
}

std::vector<char> StateGraph::reachingBack(std::vector<char> marked) const { return reachingBack(std::move(marked), back()); }

// A counting sort of the edges by target. Counts go in two places on, so that after the sums
// start[i + 1] is where state i's sources begin; filling moves it to their end, which is where
// state i + 1 begins. With two states, two edges into state 0 and one into state 1, the sums
// 0,0,2,3,3 become 0,2,3,3,3, and the spare last entry is dropped.
StateGraph::Back StateGraph::back() const {
    Back b;
    b.start.assign(states.size() + 3, 0);
    for (const Edge& e : edges)
        if (e.to != kNowhere && e.from < states.size()) ++b.start[index(e.to) + 2];
    for (size_t i = 2; i < b.start.size(); ++i) b.start[i] += b.start[i - 1];
    b.from.resize(b.start.back());
    for (const Edge& e : edges)
        if (e.to != kNowhere && e.from < states.size()) b.from[b.start[index(e.to) + 1]++] = e.from;
    b.start.pop_back();
    return b;
}

// Expects one mark per state, with at most one more for the ending. A state is marked as it is
// queued, so it is queued once and loops in the graph end.
std::vector<char> StateGraph::reachingBack(std::vector<char> marked, const Back& back) const {
    std::vector<uint32_t> todo;
    for (uint32_t i = 0; i < marked.size(); ++i)
        if (marked[i]) todo.push_back(i);
    while (!todo.empty()) {
        uint32_t at = todo.back();
        todo.pop_back();
        for (uint32_t k = back.start[at]; k < back.start[at + 1]; ++k)
            if (uint32_t from = back.from[k]; !marked[from]) {
                marked[from] = 1;
                todo.push_back(from);
            }
    }
    return marked;
}

}  // namespace hk::check
