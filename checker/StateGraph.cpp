/*
 * Works out, over a graph of room states and the actions between them, which states can still
 * reach the ending and how few taps lead to each. The analysis searches forward from state 0 for
 * shortest ways, then backward from the ending for live states; dead ends, the hint check and the
 * paths of findings build on these two results. The ending has no entry among the states: the
 * searches give it the slot after the last one, so their arrays are one longer than the list of
 * states. Flag names and texts are stored once and referred to by number.
 */
#include "checker/StateGraph.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <sstream>

namespace hk::check {

namespace {

constexpr uint64_t kFar = std::numeric_limits<uint64_t>::max();
constexpr uint32_t kNone = 0xffffffff;

// The flags whose values differ between two states (or that one lacks).
template <class F>
void forChangedFlags(const StateGraph::State& a, const StateGraph::State& b, F f) {
    // Merges the two lists in one pass, which works only because both ascend by flag id. With a =
    // {1:0, 3:1} and b = {1:1, 2:5} it calls f with 1 (values differ), 2 (only in b) and 3 (only
    // in a), so ids come out ascending and once each.
    auto i = a.flags.begin(), j = b.flags.begin();
    while (i != a.flags.end() || j != b.flags.end()) {
        if (j == b.flags.end() || (i != a.flags.end() && i->first < j->first)) {
            f((i++)->first);
        } else if (i == a.flags.end() || j->first < i->first) {
            f((j++)->first);
        } else {
            if (i->second != j->second) f(i->first);
            ++i, ++j;
        }
    }
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // An empty text gives no lines, and a newline at the very end adds no empty one.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

uint32_t StateGraph::flagId(const std::string& name) {
    // The id offered is the index the name will get in flagNames_, so the map and the vector must
    // grow together. A known name keeps its first id.
    auto [it, fresh] = flagIds_.try_emplace(name, uint32_t(flagNames_.size()));
    if (fresh) flagNames_.push_back(name);
    return it->second;
}

uint32_t StateGraph::intern(const std::string& text) {
    // Equal texts share one id, which keeps edges small. Adding a text may move the vector's
    // storage, so a reference from text() must not be held across this call.
    auto [it, fresh] = textIds_.try_emplace(text, uint32_t(texts_.size()));
    if (fresh) texts_.push_back(text);
    return it->second;
}

StateGraph::Shortest StateGraph::shortest() const {
    size_t n = states.size() + 1;
    std::vector<std::vector<uint32_t>> out(states.size());
    for (uint32_t e = 0; e < edges.size(); ++e)
        if (edges[e].from < states.size()) out[edges[e].from].push_back(e);
    // One slot more than the states, for the ending. A slot that keeps kNone and kFar was never
    // reached.
    Shortest s{std::vector<uint32_t>(n, kNone), std::vector<uint64_t>(n, kFar)};
    if (states.empty()) return s;
    using Item = std::pair<uint64_t, uint32_t>;
    // Dijkstra's algorithm, with the fewest taps on top of the queue; tap counts are unsigned, so
    // no step can shorten a way.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    s.taps[0] = 0;
    open.push({0, 0});
    while (!open.empty()) {
        auto [d, at] = open.top();
        open.pop();
        // A slot is queued again when a shorter way turns up, and the older entry is dropped here.
        // If the ending is first found at 5 taps and then at 3, the entry with 5 no longer
        // matches. The ending itself has no ways out to follow.
        if (d != s.taps[at] || at == states.size()) continue;
        for (uint32_t e : out[at]) {
            const Edge& edge = edges[e];
            if (edge.to == kNowhere) continue;
            uint32_t to = index(edge.to);
            if (d + edge.taps < s.taps[to]) {
                s.taps[to] = d + edge.taps;
                s.via[to] = e;
                open.push({s.taps[to], to});
            }
        }
    }
    return s;
}

Path StateGraph::pathTo(uint32_t state, const Shortest& s) const {
    Path p;
    std::vector<uint32_t> chain;
    // Walks back from the target by the edge each shortest way ends with, so the chain comes out
    // last step first. State 0 and unreached states give an empty path. The edge numbers, and the
    // ending's slot, hold only while the graph is the one shortest() ran on.
    for (uint32_t at = index(state); at != 0 && s.via[at] != kNone; at = edges[s.via[at]].from)
        chain.push_back(s.via[at]);
    std::reverse(chain.begin(), chain.end());
    for (uint32_t e : chain) {
        p.taps += int(edges[e].taps);
        p.steps.push_back(text(edges[e].label));
        for (auto& l : lines(text(edges[e].script))) p.script.push_back(l);
    }
    return p;
}

std::vector<std::string> StateGraph::difference(uint32_t a, uint32_t b) const {
    std::vector<std::string> out;
    // The ending and kNowhere are larger than any state number, so comparing with them gives an
    // empty list.
    if (a >= states.size() || b >= states.size()) return out;
    const State &x = states[a], &y = states[b];
    auto value = [](const State& s, uint32_t id) -> std::string {
        for (auto& [f, v] : s.flags)
            if (f == id) return std::to_string(v);
        // A flag missing on one side still counts as a change, even against 0: it reads "(none) ->
        // 0".
        return "(none)";
    };
    forChangedFlags(x, y, [&](uint32_t f) { out.push_back(flagName(f) + ": " + value(x, f) + " -> " + value(y, f)); });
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

Path StateGraph::pathThrough(uint32_t e, const Shortest& s) const {
    const Edge& edge = edges[e];
    // The edge need not lie on a shortest way itself: this is the shortest way to where it starts,
    // plus the edge.
    Path p = pathTo(edge.from, s);
    p.taps += int(edge.taps);
    p.steps.push_back(text(edge.label));
    for (auto& l : lines(text(edge.script))) p.script.push_back(l);
    return p;
}

void StateGraph::fillPaths(std::vector<Finding>& findings, const Shortest& s) const {
    // Findings whose edge number is not in the graph keep the path they have.
    for (Finding& f : findings)
        if (f.edge < edges.size()) f.path = pathThrough(f.edge, s);
}

std::vector<char> StateGraph::reachingBack(std::vector<char> marked) const {
    // The edges turned round, so that the search can run from the targets to the states that lead
    // to them. The marks passed in need a slot for the ending too.
    std::vector<std::vector<uint32_t>> back(states.size() + 1);
    for (const Edge& e : edges)
        if (e.to != kNowhere && e.from < states.size()) back[index(e.to)].push_back(e.from);
    std::vector<uint32_t> todo;
    for (uint32_t i = 0; i < marked.size(); ++i)
        if (marked[i]) todo.push_back(i);
    while (!todo.empty()) {
        uint32_t at = todo.back();
        todo.pop_back();
        for (uint32_t from : back[at])
            if (!marked[from]) {
                // Marking before queueing puts each state in the list once at most, so cycles in
                // the graph end.
                marked[from] = 1;
                todo.push_back(from);
            }
    }
    return marked;
}

// Appends to the result's lists and adds to its counts, so it expects a fresh result for those it
// fills itself; the error lists that fillPaths completes come in already filled.
void StateGraph::analyse(CheckResult& r) const {
    r.states = states.size();
    r.actions = edges.size();
    Shortest sh = shortest();
    size_t end = states.size();
    r.endingReachable = sh.taps[end] != kFar;
    if (r.endingReachable) r.shortest = pathTo(kEnd, sh);

    // Dead ends: reached, and the ending out of reach from there. Each
    // step from a live state into a dead one is reported once per state
    // it leads to, with the shortest way there.
    std::vector<char> ending(states.size() + 1, 0);
    // With the ending as the only target, the marks that come back are the live states, the
    // ending's own slot included.
    ending[end] = 1;
    std::vector<char> live = reachingBack(ending);
    std::set<uint32_t> entered;
    std::vector<std::pair<uint64_t, uint32_t>> ways;
    for (uint32_t e = 0; e < edges.size(); ++e) {
        const Edge& edge = edges[e];
        // The first test drops edges to the ending and to kNowhere, whose numbers lie above every
        // state's. What remains must cross from a live state, itself reached from the new game,
        // into a dead one; steps between dead states are not reported.
        if (edge.to >= states.size() || !live[edge.from] || live[edge.to] || sh.taps[edge.from] == kFar) continue;
        if (entered.insert(edge.to).second) ways.push_back({sh.taps[edge.from] + edge.taps, e});
    }
    for (size_t i = 0; i < states.size(); ++i)
        if (!live[i]) ++r.deadStates;
    // Fewest taps first; equal counts fall back to the edge number, which keeps the order of the
    // report fixed.
    std::sort(ways.begin(), ways.end());
    for (auto [taps, e] : ways) {
        Finding f;
        const Edge& edge = edges[e];
        f.what = text(edge.label);
        f.path = pathThrough(e, sh);
        const State& s = states[edge.to];
        std::string held;
        for (auto& item : s.slots)
            if (!item.empty()) held += (held.empty() ? "" : ", ") + item;
        f.detail.push_back("in " + (s.frames.empty() ? std::string("no frame") : s.frames[0]) + ", holding " +
                           (held.empty() ? std::string("nothing") : held));
        r.deadEnds.push_back(std::move(f));
    }
    if (!states.empty() && !live[0]) r.deadEnds.clear();  // nothing is live: the ending is out of reach

    hintCheck(r, live, sh);
    // These findings carry only their edge until now, since shortest ways are known only once the
    // graph is complete.
    for (auto* list : {&r.errors, &r.crashes, &r.restless, &r.blocked, &r.elsewhere, &r.unsteady}) fillPaths(*list, sh);

    // What no reachable state uses.
    std::set<std::string> shown, held, seen, solvedFlags;
    for (const State& s : states) {
        shown.insert(s.frames.begin(), s.frames.end());
        for (auto& item : s.slots)
            if (!item.empty()) held.insert(item);
        seen.insert(s.panels.begin(), s.panels.end());
        seen.insert(s.solvedPanels.begin(), s.solvedPanels.end());
        // A panel counts as solved when its cleared flag is exactly 1 in some state.
        for (auto& [id, v] : s.flags)
            if (v == 1) solvedFlags.insert(flagName(id));
    }
    for (auto& h : hotspots)
        if (!offeredHotspots.count(h)) r.unusedHotspots.push_back(h);
    for (auto& f : frames)
        if (!shown.count(f)) r.unusedFrames.push_back(f);
    for (auto& i : items)
        if (!held.count(i)) r.unusedItems.push_back(i);
    for (auto& [path, cleared] : panels) {
        // A panel can land in both lists: being seen depends on the frames' panels, being solved
        // on the flag alone.
        if (!seen.count(path)) r.unseenPanels.push_back(path);
        if (!solvedFlags.count(cleared)) r.unsolvedPanels.push_back(path);
    }
    for (auto& k : reads)
        if (!writes.count(k)) r.readNeverWritten.push_back(k);
    for (auto& k : writes)
        if (!reads.count(k)) r.writtenNeverRead.push_back(k);
}

// In every state before the ending where the player can ask for a hint,
// the hint manager's row must name a step still open from there: some way
// on changes the row's flag. Restarts do
// not count as ways on: following a hint never asks for one. The
// catalogue's last row names the walk out, once the door is open; its flag
// stays as it is, so its step is open wherever the ending is in reach.
void StateGraph::hintCheck(CheckResult& r, const std::vector<char>& live, const Shortest& sh) const {
    size_t n = states.size();
    std::vector<std::vector<uint32_t>> changes(n);
    for (const Edge& e : edges) {
        // Edges to the ending or to nowhere have no second state to compare flags with.
        if (e.from >= n || e.to >= n || e.restart) continue;
        forChangedFlags(states[e.from], states[e.to], [&](uint32_t f) { changes[e.from].push_back(f); });
    }
    for (size_t i = 0; i < n; ++i) {
        // Sorted for the binary search below; several edges from one state may change the same
        // flag, so repeats go.
        std::sort(changes[i].begin(), changes[i].end());
        changes[i].erase(std::unique(changes[i].begin(), changes[i].end()), changes[i].end());
    }
    std::map<std::string, std::vector<char>> open;  // by flag: states from which it can change
    for (const State& s : states) {
        if (!s.hasHint || s.hintKey.empty() || open.count(s.hintKey)) continue;
        r.hintsChecked = true;
        std::vector<char> marked(n + 1, 0);
        auto it = flagIds_.find(s.hintKey);
        // A key that no state or caller ever registered as a flag marks nothing, so its step is
        // open nowhere.
        if (it != flagIds_.end())
            for (size_t i = 0; i < n; ++i)
                marked[i] = std::binary_search(changes[i].begin(), changes[i].end(), it->second);
        // Widens the marks from states where the flag changes at once to those that can get to
        // such a state. This is done once per key, however many states show it.
        open.emplace(s.hintKey, reachingBack(std::move(marked)));
    }
    struct Group {
        size_t count = 0;
        uint32_t example = 0;
        uint64_t taps = kFar;
    };
    std::map<std::string, Group> failures;
    for (uint32_t i = 0; i < n; ++i) {
        const State& s = states[i];
        if (!s.hasHint) {
            ++r.hintless;
            continue;
        }
        r.hintsChecked = true;
        std::string why;
        // The order matters: states without a key must be caught before open.at, which throws for
        // a key the loop above did not enter.
        if (!s.hintError.empty()) why = "the hint manager fails: " + s.hintError;
        else if (s.hintKey.empty()) why = s.hint + ": no hint for this state";
        else if (!open.at(s.hintKey)[i] && !(s.hintIsLast && live[i]))
            why = s.hint + " (" + s.hintKey + " = " + std::to_string(s.hintValue) + ") names a step that is done "
                  "or out of reach: " + s.hintKey + " never changes from here";
        if (why.empty()) continue;
        // Grouped by the whole message, so the same hint with another flag value makes a finding
        // of its own.
        Group& g = failures[why];
        ++g.count;
        // Keeps the state nearest to the new game as the example; on equal taps the earlier one
        // stays.
        if (sh.taps[i] < g.taps) {
            g.taps = sh.taps[i];
            g.example = i;
        }
    }
    for (auto& [why, g] : failures) {
        Finding f;
        f.what = why;
        f.states = g.count;
        f.path = pathTo(g.example, sh);
        r.hintFailures.push_back(std::move(f));
    }
}

}  // namespace hk::check
