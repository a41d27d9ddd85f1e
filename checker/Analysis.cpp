#include "checker/Analysis.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <unordered_map>

#include "checker/Parallel.h"

namespace hk::check {

namespace {

constexpr uint32_t kNone = 0xffffffff;
using Shortest = StateGraph::Shortest;

// Findings grouped by what they say: how many states, and the first of
// them by way length, then by state hash.
struct Group {
    size_t count = 0;
    uint32_t example = kNone;
    uint64_t length = Shortest::kFar;
    std::vector<std::string> detail;
    void add(const StateGraph& g, const Shortest& sh, uint32_t state, std::vector<std::string> d = {}) {
        ++count;
        uint64_t l = sh.to(state);
        if (example == kNone || l < length || (l == length && g.states[state].hash < g.states[example].hash)) {
            example = state;
            length = l;
            detail = std::move(d);
        }
    }
};

void intoFindings(const StateGraph& g, const Shortest& sh, const std::map<std::string, Group>& groups,
                  std::vector<Finding>& out) {
    for (auto& [what, group] : groups) {
        Finding f;
        f.what = what;
        f.states = group.count;
        f.detail = group.detail;
        f.path = g.pathTo(group.example, sh);
        out.push_back(std::move(f));
    }
}

uint64_t splitmix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t zobrist(uint32_t flag, int32_t v) { return splitmix((uint64_t(flag) << 32) ^ uint32_t(v)); }

}  // namespace

void Analysis::run(const StateGraph& g, CheckResult& r) {
    r.states = g.states.size();
    r.actions = g.edges.size();
    Shortest sh = g.shortest();
    size_t end = g.states.size();
    r.endingReachable = sh.length[end] != Shortest::kFar;
    if (r.endingReachable) r.shortest = g.pathTo(StateGraph::kEnd, sh);

    std::vector<char> ending(end + 1, 0);
    ending[end] = 1;
    std::vector<char> live = g.reachingBack(ending);
    deadEnds(g, live, sh, r);
    int threads = std::max(1, r.run.jobs);
    openSteps(g, live, sh, r, threads);
    hintFacts(g, sh, r);
    for (auto* list : {&r.errors, &r.crashes, &r.restless, &r.blocked, &r.elsewhere, &r.unsteady}) ways(g, sh, *list);
    unused(g, r);
    shownNowhere(g, r, threads);
}

// Dead ends: reached, and the ending out of reach from there. Each step
// from a live state into a dead one is reported once per state it leads
// to, the shortest first, with the shortest way there.
void Analysis::deadEnds(const StateGraph& g, const std::vector<char>& live, const Shortest& sh, CheckResult& r) {
    size_t n = g.states.size();
    std::vector<uint32_t> entry(n, kNone);
    for (uint32_t e = 0; e < g.edges.size(); ++e) {
        const StateGraph::Edge& edge = g.edges[e];
        if (edge.to >= n || !live[edge.from] || live[edge.to] || sh.to(edge.from) == Shortest::kFar) continue;
        if (entry[edge.to] == kNone || g.firstOf({e, entry[edge.to]}, sh) == e) entry[edge.to] = e;
    }
    std::vector<std::pair<uint64_t, uint32_t>> ways;
    for (uint32_t s = 0; s < n; ++s) {
        if (!live[s]) ++r.deadStates;
        if (entry[s] != kNone) ways.push_back({sh.to(g.edges[entry[s]].from) + StateGraph::weight(g.edges[entry[s]]), s});
    }
    std::sort(ways.begin(), ways.end(), [&](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : g.states[a.second].hash < g.states[b.second].hash;
    });
    if (n > 0 && !live[0]) return;  // nothing is live: the ending is out of reach
    for (auto [length, s] : ways) {
        uint32_t e = entry[s];
        Finding f;
        f.what = g.text(g.edges[e].label);
        f.path = g.pathThrough(e, sh);
        const StateGraph::State& st = g.states[s];
        std::string held;
        for (auto& item : st.slots)
            if (!item.empty()) held += (held.empty() ? "" : ", ") + item;
        f.detail.push_back("in " + (st.frames.empty() ? std::string("no frame") : st.frames[0]) + ", holding " +
                           (held.empty() ? std::string("nothing") : held));
        r.deadEnds.push_back(std::move(f));
    }
}

// In every state before the ending where the player can ask for a hint,
// the hint manager's row must name a step still open from there: some way
// on changes the row's flag. Restarts do not count as ways on: following a
// hint never asks for one. The catalogue's last row names the walk out,
// once the door is open; its flag stays as it is, so its step is open
// wherever the ending is in reach.
void Analysis::openSteps(const StateGraph& g, const std::vector<char>& live, const Shortest& sh, CheckResult& r,
                         int threads) {
    size_t n = g.states.size();
    // The flags each state's steps change: each thread gathers its own.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> found(static_cast<size_t>(threads));
    parallelFor(g.edges.size(), threads, [&](size_t i, int worker) {
        const StateGraph::Edge& e = g.edges[i];
        if (e.from >= n || e.to >= n || e.restart) return;
        for (uint32_t f : StateGraph::changed(g.states[e.from], g.states[e.to])) found[size_t(worker)].push_back({e.from, f});
    }, 4096);
    std::vector<std::vector<uint32_t>> changes(n);
    for (auto& list : found)
        for (auto [state, f] : list) changes[state].push_back(f);
    parallelFor(n, threads, [&](size_t i, int) {
        std::sort(changes[i].begin(), changes[i].end());
        changes[i].erase(std::unique(changes[i].begin(), changes[i].end()), changes[i].end());
    }, 1024);
    // By flag: the states from which it can change.
    std::set<std::string> named;
    for (const StateGraph::State& s : g.states)
        if (s.hasHint && !s.hintKey.empty()) named.insert(s.hintKey);
    std::vector<std::string> keys(named.begin(), named.end());
    std::vector<std::vector<char>> from(keys.size());
    StateGraph::Back back = g.back();
    parallelFor(keys.size(), threads, [&](size_t k, int) {
        std::vector<char> marked(n + 1, 0);
        if (const uint32_t* id = g.findFlag(keys[k]))
            for (size_t i = 0; i < n; ++i) marked[i] = std::binary_search(changes[i].begin(), changes[i].end(), *id);
        from[k] = g.reachingBack(std::move(marked), back);
    }, 1);
    std::map<std::string, std::vector<char>> open;
    for (size_t k = 0; k < keys.size(); ++k) open.emplace(keys[k], std::move(from[k]));
    std::map<std::string, Group> failures;
    for (uint32_t i = 0; i < n; ++i) {
        const StateGraph::State& s = g.states[i];
        if (!s.described) continue;
        if (!s.hasHint) {
            ++r.hintless;
            continue;
        }
        r.hintsChecked = true;
        std::string why;
        if (!s.hintError.empty()) why = "the hint manager fails: " + s.hintError;
        else if (s.hintKey.empty()) why = s.hint + ": no hint for this state";
        else if (!open.at(s.hintKey)[i] && !(s.hintIsLast && live[i]))
            why = s.hint + " (" + s.hintKey + " = " + std::to_string(s.hintValue) + ") names a step that is done "
                  "or out of reach: " + s.hintKey + " never changes from here";
        if (!why.empty()) failures[why].add(g, sh, i);
    }
    intoFindings(g, sh, failures, r.hintFailures);
}

// What a hint's pages state must hold in every state where it is chosen:
// each statement (its page and words) with the flags it stands for, failed
// where any of them does not hold.
void Analysis::hintFacts(const StateGraph& g, const Shortest& sh, CheckResult& r) {
    struct Statement {
        std::string what;
        std::vector<const StateGraph::Fact*> facts;
    };
    std::map<std::string, std::vector<Statement>> statements;  // by hint
    for (auto& [hint, facts] : g.facts) {
        r.hintFacts += facts.size();
        auto& list = statements[hint];
        for (const StateGraph::Fact& f : facts) {
            std::string head = hint + " page " + std::to_string(f.page) + " says \"" + f.says + "\"";
            auto it = std::find_if(list.begin(), list.end(), [&](const Statement& st) { return st.what == head; });
            if (it == list.end()) it = list.insert(list.end(), {head, {}});
            it->facts.push_back(&f);
        }
    }
    std::map<std::string, Group> failures;
    for (uint32_t i = 0; i < g.states.size(); ++i) {
        const StateGraph::State& s = g.states[i];
        if (!s.described || !s.hasHint) continue;
        auto it = statements.find(s.hint);
        if (it == statements.end()) continue;
        for (const Statement& st : it->second) {
            std::vector<std::string> wrong;
            std::string flags;
            for (const StateGraph::Fact* f : st.facts) {
                flags += (flags.empty() ? "" : ", ") + f->key + " = " + std::to_string(f->v);
                const uint32_t* id = g.findFlag(f->key);
                const int32_t* v = id ? s.flag(*id) : nullptr;
                if (!v) wrong.push_back("the room has no flag " + f->key);
                else if (*v != f->v) wrong.push_back(f->key + " is " + std::to_string(*v) + " there");
            }
            if (wrong.empty()) continue;
            failures[st.what + " (" + flags + "), which does not hold in every state where it is chosen"].add(
                g, sh, i, std::move(wrong));
        }
    }
    intoFindings(g, sh, failures, r.hintFailures);
}

// Findings noted with their edges: the way through the first of them.
void Analysis::ways(const StateGraph& g, const Shortest& sh, std::vector<Finding>& list) {
    std::vector<std::pair<uint64_t, size_t>> order;
    for (size_t i = 0; i < list.size(); ++i) {
        Finding& f = list[i];
        uint32_t e = g.firstOf(f.edges, sh);
        uint64_t length = Shortest::kFar;
        if (e != kNone) {
            f.path = g.pathThrough(e, sh);
            uint64_t from = sh.to(g.edges[e].from);
            if (from != Shortest::kFar) length = from + StateGraph::weight(g.edges[e]);
        }
        if (!f.edges.empty()) f.states = f.edges.size();
        order.push_back({length, i});
    }
    std::sort(order.begin(), order.end(), [&](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : list[a.second].what < list[b.second].what;
    });
    std::vector<Finding> sorted;
    for (auto& [length, i] : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

void Analysis::unused(const StateGraph& g, CheckResult& r) {
    std::set<std::string> shown, held, seen, solvedFlags, used;
    for (const StateGraph::State& s : g.states) {
        shown.insert(s.frames.begin(), s.frames.end());
        for (auto& item : s.slots)
            if (!item.empty()) held.insert(item);
        seen.insert(s.panels.begin(), s.panels.end());
        seen.insert(s.solvedPanels.begin(), s.solvedPanels.end());
        for (auto& [id, v] : s.flags)
            if (v == 1) solvedFlags.insert(g.flagName(id));
    }
    // An item is used where an action that selected it changed what the
    // room keeps (a flag, or what the player holds), or ended the room.
    for (const StateGraph::Edge& e : g.edges) {
        if (e.selected.empty() || e.restart || e.to == StateGraph::kNowhere || e.from >= g.states.size()) continue;
        bool changed = e.to == StateGraph::kEnd;
        if (!changed && e.to < g.states.size()) {
            const StateGraph::State &a = g.states[e.from], &b = g.states[e.to];
            changed = a.slots != b.slots || !StateGraph::changed(a, b).empty();
        }
        if (changed)
            for (uint32_t item : e.selected) used.insert(g.text(item));
    }
    for (auto& h : g.hotspots)
        if (!g.offeredHotspots.count(h)) r.unusedHotspots.push_back(h);
    for (auto& f : g.frames)
        if (!shown.count(f)) r.unusedFrames.push_back(f);
    for (auto& i : g.items) {
        if (!held.count(i)) r.unusedItems.push_back(i);
        else if (!used.count(i)) r.heldNeverUsed.push_back(i);
    }
    for (auto& [path, cleared] : g.panels) {
        if (!seen.count(path)) r.unseenPanels.push_back(path);
        if (!solvedFlags.count(cleared)) r.unsolvedPanels.push_back(path);
        if (seen.count(path) && !g.enteredPanels.count(path)) r.answersNeverEntered.push_back(path);
    }
    for (auto& k : g.reads)
        if (!g.writes.count(k)) r.readNeverWritten.push_back(k);
    for (auto& k : g.writes)
        if (!g.reads.count(k)) r.writtenNeverRead.push_back(k);
}

// Flags that are written and change, but whose value no view shows. A flag is shown
// where two states that show the same frames, with flags alike but for it
// and those that change with it (some step changes them together), look
// different; or where a step that changed it, and stayed in its frames,
// changed their picture.
void Analysis::shownNowhere(const StateGraph& g, CheckResult& r, int threads) {
    size_t n = g.states.size();
    std::vector<uint64_t> flagsHash(n, 0), framesHash(n, 0);
    std::unordered_map<std::string, uint64_t> frameIds;
    uint32_t flagCount = 0;
    for (size_t i = 0; i < n; ++i) {
        const StateGraph::State& s = g.states[i];
        for (auto& [id, v] : s.flags) flagsHash[i] ^= zobrist(id, v);
        if (!s.flags.empty()) flagCount = std::max(flagCount, s.flags.back().first + 1);
        std::string frames;
        for (auto& f : s.frames) frames += f + ";";
        framesHash[i] = splitmix(frameIds.try_emplace(frames, frameIds.size() + 1).first->second);
    }
    // Each thread gathers its own, put together after.
    std::vector<std::set<uint32_t>> shownBy(static_cast<size_t>(threads));
    std::vector<std::set<std::vector<uint32_t>>> groupsBy(static_cast<size_t>(threads));
    parallelFor(g.edges.size(), threads, [&](size_t i, int worker) {
        const StateGraph::Edge& e = g.edges[i];
        if (e.restart || e.from >= n || e.to >= n) return;
        const StateGraph::State &a = g.states[e.from], &b = g.states[e.to];
        if (!a.described || !b.described) return;
        std::vector<uint32_t> changed = StateGraph::changed(a, b);
        if (changed.empty()) return;
        if (a.frames == b.frames && a.picture != b.picture) shownBy[size_t(worker)].insert(changed.begin(), changed.end());
        groupsBy[size_t(worker)].insert(std::move(changed));
    }, 4096);
    std::set<uint32_t> shown;
    std::set<std::vector<uint32_t>> groups;
    for (int w = 0; w < threads; ++w) {
        shown.insert(shownBy[size_t(w)].begin(), shownBy[size_t(w)].end());
        groups.merge(groupsBy[size_t(w)]);
    }
    // Of the flags written, those that take two values at least: one that
    // keeps its value has nothing to show.
    std::set<uint32_t> varying;
    for (const std::vector<uint32_t>& group : groups) varying.insert(group.begin(), group.end());
    std::set<uint32_t> candidates;
    for (const std::string& name : g.writes)
        if (const uint32_t* id = g.findFlag(name); id && varying.count(*id) && !shown.count(*id)) candidates.insert(*id);
    auto part = [&](const std::vector<uint32_t>& group, const StateGraph::State& s) {
        uint64_t h = 0;
        for (uint32_t f : group)
            if (const int32_t* v = s.flag(f)) h ^= zobrist(f, *v);
        return h;
    };
    // The groups on all threads: a group whose candidates are all shown
    // already is passed over (it can show only its own flags), so which
    // thread finds a flag shown first changes the work, not the result.
    std::vector<std::atomic<char>> isShown(flagCount);
    for (uint32_t f : shown) isShown[f].store(1, std::memory_order_relaxed);
    std::vector<const std::vector<uint32_t>*> list;
    for (const std::vector<uint32_t>& group : groups) list.push_back(&group);
    parallelFor(list.size(), threads, [&](size_t k, int) {
        const std::vector<uint32_t>& group = *list[k];
        if (std::none_of(group.begin(), group.end(), [&](uint32_t f) {
                return candidates.count(f) && !isShown[f].load(std::memory_order_relaxed);
            }))
            return;
        struct Seen {
            uint64_t values, picture;
            uint32_t state;
        };
        std::unordered_map<uint64_t, Seen> alike;
        alike.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const StateGraph::State& s = g.states[i];
            if (!s.described) continue;
            uint64_t values = part(group, s);
            auto [it, fresh] = alike.try_emplace(flagsHash[i] ^ values ^ framesHash[i], Seen{values, s.picture, i});
            if (fresh || it->second.values == values || it->second.picture == s.picture) continue;
            for (uint32_t f : StateGraph::changed(g.states[it->second.state], s))
                isShown[f].store(1, std::memory_order_relaxed);
        }
    }, 1);
    for (uint32_t id : candidates)
        if (!isShown[id].load(std::memory_order_relaxed)) r.shownNowhere.push_back(g.flagName(id));
    std::sort(r.shownNowhere.begin(), r.shownNowhere.end());
}

}  // namespace hk::check
