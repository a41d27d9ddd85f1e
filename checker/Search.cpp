/*
 * Runs the search of a room from the coordinator's side: it holds the graph found so far and hands
 * work to game processes by message. schedule starts restarts and robots, onResult records where
 * their steps led, onState lists the tries a new state offers, and assign sends a robot on to the
 * nearest open one. A try goes from Untried to Claimed by a ticket and on to Done, or back if it
 * was not reached. The counts kept per progress must follow each such change, because schedule and
 * retireIfDone decide by them. When busy turns false, nextRound queues further restarts.
 */
#include "checker/Search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "checker/ActionRunner.h"
#include "checker/Message.h"
#include "checker/Protocol.h"

namespace hk::check {

namespace {

constexpr size_t kTriesPerRobot = 48;  // untried actions of a progress that keep one more robot busy
constexpr size_t kBeyondSteps = 12;    // how far a robot walks into other progresses for work
constexpr size_t kTriesPerMessage = 12;  // tries of one state given a robot at once
constexpr size_t kHomeSteps = 24;        // known steps back to that state given with them
constexpr size_t kHomeDepth = 3;         // from how far back

}  // namespace

// What a robot says about a step: its script and what the room did.
struct Search::Details {
    uint32_t taps = 0;
    std::vector<std::string> script, reads, writes, asked, errors, selected;
    std::string blocked;
    bool restless = false;
    struct Quit {
        std::vector<std::string> script;
        uint32_t taps;
        std::string during;
        RoomState::Hash store;
        StoreContent content;
    };
    std::vector<Quit> quits;

    // Fields are taken off the message in the order they were sent, so this order is part of the
    // protocol: a change here needs the same change where a robot writes the message.
    static Details read(Message& m) {
        Details d;
        d.taps = m.u32();
        d.script = m.texts();
        d.reads = m.texts();
        d.writes = m.texts();
        d.asked = m.texts();
        d.errors = m.texts();
        d.blocked = m.text();
        d.restless = m.u32() != 0;
        d.selected = m.texts();
        // The number of quits stands before them and is read once, when the loop starts.
        for (uint32_t i = 0, n = m.u32(); i < n; ++i) {
            Quit q;
            q.script = m.texts();
            q.taps = m.u32();
            q.during = m.text();
            q.store.first = m.u64();
            q.store.second = m.u64();
            q.content = StoreContent::read(m);
            d.quits.push_back(std::move(q));
        }
        return d;
    }
};

// One step a robot reports: where it led, and how.
struct Search::Step {
    RoomState::Hash hash, progress;
    std::string scene;
    Details d;

    static Step read(Message& m) {
        Step s;
        s.hash.first = m.u64();
        s.hash.second = m.u64();
        s.progress.first = m.u64();
        s.progress.second = m.u64();
        s.scene = m.text();
        s.d = Details::read(m);
        return s;
    }
};

Search::Search(const CheckOptions& o, CheckResult& r, ProcessPool& pool, int jobs)
    : o_(o), r_(r), pool_(pool), jobs_(jobs) {
    graph.room = o.room;
    graph.ending = o.ending;
    // Edges without an item share this id of the empty text, so it must exist before the first
    // addEdge.
    noItem_ = graph.intern("");
}

void Search::message(int fd, Message& m) {
    try {
        switch (m.kind()) {
            case kReady: return onReady(fd, m);
            case kHello: return onHello(fd, m);
            case kResult: return onResult(fd, m);
            case kState: return onState(fd, m);
            default: return;
        }
    } catch (const std::exception& e) {
        // A message cut short: the process is not to be trusted further.
        Finding f;
        f.what = std::string("a game process said what could not be read: ") + e.what();
        r_.crashes.push_back(std::move(f));
        pool_.dismiss(fd);
        // Settles what the process still owed, such as its open ticket and the snapshot it was to
        // leave, just as if it had ended by itself.
        closed(fd);
    }
}

// A missing state stands for the new game and a missing try for a restart; otherwise the text is
// the action's label, with the item if one was used.
std::string Search::label(uint32_t state, uint32_t tryIndex) const {
    if (state == kNone) return "the new game";
    if (tryIndex == kNone) return "quit and continue";
    const Try& t = work_[state].tries[tryIndex];
    return work_[state].actions[t.action].label() + (t.item.empty() ? "" : " with " + t.item);
}

uint32_t Search::stateOf(const RoomState::Hash& hash, const RoomState::Hash& progress) {
    auto [it, fresh] = states_.try_emplace(hash, uint32_t(work_.size()));
    if (!fresh) return it->second;
    uint32_t id = it->second;
    // work_ and graph.states grow together, so that one id serves for both. The hash alone
    // identifies a state: when it is known already, the progress passed in is not looked at.
    work_.push_back({});
    graph.states.push_back({});
    graph.states[id].hash = hash;
    auto [pit, newProgress] = progressIds_.try_emplace(progress, uint32_t(progress_.size()));
    if (newProgress) progress_.push_back({});
    work_[id].progress = pit->second;
    progress_[pit->second].states.push_back(id);
    return id;
}

// One finding per kind and text, with every action that shows it.
void Search::note(std::vector<Finding>& list, const std::string& what, uint32_t edge) {
    // The list's address is part of the key, so the same text in two lists makes two findings. The
    // lists must therefore stay where they are, and keep their order, for as long as the search
    // runs.
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(&list)) + what;
    auto [it, fresh] = findingIndex_.try_emplace(key, list.size());
    if (fresh) {
        Finding f;
        f.what = what;
        list.push_back(std::move(f));
    }
    list[it->second].edges.push_back(edge);
}

void Search::noteOutcome(const Details& d, const std::string& scene, uint32_t e) {
    // The ending has its own target, kEnd, and is not reported here. An empty scene is left out as
    // well: for a restart, onResult reports it as an ended process.
    if (graph.edges[e].to == StateGraph::kNowhere && scene != o_.room && !scene.empty())
        note(r_.elsewhere, "leaves the room for the scene " + scene, e);
    for (auto& err : d.errors) note(r_.errors, err, e);
    if (d.restless)
        note(r_.restless, "the room is still busy " + std::to_string(int(ActionRunner::kMaxSeconds)) + " s after it", e);
    if (!d.blocked.empty()) note(r_.blocked, d.blocked, e);
}

uint32_t Search::addEdge(uint32_t from, uint32_t to, uint32_t tryIndex, uint32_t moment, const std::string& label,
                         const std::vector<std::string>& script, uint32_t taps, bool restart,
                         const std::vector<std::string>& selected) {
    std::string lines;
    for (auto& l : script) lines += l + "\n";
    uint32_t e = uint32_t(graph.edges.size());
    StateGraph::Edge edge;
    edge.from = from;
    edge.to = to;
    edge.label = graph.intern(label);
    edge.script = graph.intern(lines);
    edge.taps = taps;
    edge.action = 0;
    edge.item = noItem_;
    edge.moment = moment;
    if (tryIndex != kNone) {
        edge.action = work_[from].tries[tryIndex].action;
        const std::string& item = work_[from].tries[tryIndex].item;
        edge.item = item.empty() ? noItem_ : graph.intern(item);
    }
    edge.restart = restart;
    for (auto& item : selected) edge.selected.push_back(graph.intern(item));
    graph.edges.push_back(std::move(edge));
    // An edge for a quit in the middle of a try (moment above 0) gets no try, so walkable turns it
    // down and no robot is sent along it.
    edgeTry_.push_back(moment == 0 ? tryIndex : kNone);
    unsteadyEdge_.push_back(0);
    work_[from].out.push_back(e);
    // kEnd and kNowhere are targets without an entry in work_, so they keep no list of incoming
    // edges.
    if (to < work_.size()) work_[to].in.push_back(e);
    // A new step out of a marked state may open up states that no snapshot could be walked to
    // before. This has to come after edgeTry_ and unsteadyEdge_ are extended, since walkable reads
    // both for this edge.
    if (work_[from].marked && walkable(e) && work_[to].progress == work_[from].progress && !work_[to].marked) mark(to);
    return e;
}

void Search::addTry(uint32_t state, uint32_t action, std::string item, Status status) {
    StateWork& w = work_[state];
    w.tries.push_back({action, std::move(item), status});
    // Only an Untried try counts as work for robots. A restart enters as Later, so it neither
    // raises the count nor calls for a robot.
    if (status == Status::Untried) {
        ++progress_[w.progress].untried;
        wanting_.insert(w.progress);
    }
}

uint32_t Search::restartTry(uint32_t state) const {
    const StateWork& w = work_[state];
    for (uint32_t i = 0; i < w.tries.size(); ++i)
        if (w.actions[w.tries[i].action].kind == ActionKind::Restart) return i;
    return kNone;
}

// Expects a try that is Untried. It moves from the progress's untried count to its inFlight count,
// and must later be either finished, which lowers inFlight, or given back with unclaim.
void Search::claim(uint32_t state, uint32_t i) {
    StateWork& w = work_[state];
    w.tries[i].status = Status::Claimed;
    --progress_[w.progress].untried;
    ++progress_[w.progress].inFlight;
}

void Search::unclaim(uint32_t state, uint32_t i) {
    StateWork& w = work_[state];
    w.tries[i].status = Status::Untried;
    // untriedAt only moves forward, so the cursor has to be set back: with the cursor at 9, giving
    // back try 5 puts it at 5 again.
    w.firstUntried = std::min(w.firstUntried, size_t(i));
    ++progress_[w.progress].untried;
    --progress_[w.progress].inFlight;
    // schedule may have dropped this progress while its tries were claimed, so it is put up for
    // robots again.
    wanting_.insert(w.progress);
}

// The restarts that Restarts has resolved, as edges.
void Search::applyRestarts() {
    for (Restarts::Resolved& res : restarts_.takeStates()) {
        uint32_t s = res.id, i = restartTry(s);
        // A state that offers no restart action has no try to attach the edge to.
        if (i == kNone) continue;
        uint32_t e = addEdge(s, res.result.to, i, 0, "quit and continue", res.result.script, 1, true);
        work_[s].tries[i].status = Status::Done;
        // Kept so that onResult and closed can attach what the real run showed to this edge.
        work_[s].restartEdge = e;
        ++r_.restarts;
        if (!res.real) ++r_.restartsDeduced;
    }
    for (Restarts::Resolved& res : restarts_.takeMoments()) {
        Moment& q = moments_[res.id];
        // The way to a quit is the part of the try played before it, followed by what the restart
        // does. It costs one tap more than that part alone.
        std::vector<std::string> script = q.script;
        script.insert(script.end(), res.result.script.begin(), res.result.script.end());
        q.edge = addEdge(q.from, res.result.to, q.tryIndex, q.index, q.label, script, q.taps + 1, true);
        edgeTry_[q.edge] = kNone;
        ++r_.quits;
    }
}

void Search::onReady(int fd, Message& m) {
    processes_[fd].kind = Kind::Template;
    template_ = fd;
    r_.loaded = m.u32() != 0;
    r_.loadProblems = m.texts();
    if (!r_.loaded) {
        failed_ = true;
        return;
    }
    // The new game: a fresh process over an empty store.
    tickets_.push_back({});
    Message restart(kRestart);
    restart.u32(0);
    StoreContent{}.write(restart);
    pool_.send(fd, restart);
    ++starting_;
}

void Search::onHello(int fd, Message& m) {
    uint32_t role = m.u32();
    uint32_t id = m.u32();
    Process& p = processes_[fd];
    if (role == kRoleFresh) {
        p.kind = Kind::Fresh;
        // Stays counted in starting_ until its first result, when onResult turns it into a robot.
        p.ticket = id;
        ++r_.run.robots;
    } else if (role == kRoleSnapshot && id < work_.size()) {
        p.kind = Kind::Snapshot;
        p.state = id;
        Progress& g = progress_[work_[id].progress];
        if (snapshotAsked_.erase(id)) {  // else counted off when its robot ended
            --snapshotting_;
            --g.snapshotsComing;
        }
        ++r_.run.snapshots;
        g.snapshots.push_back(id);
        snapshotFd_[id] = fd;
        // A new snapshot can make tries reachable that schedule had set aside while waiting for
        // it.
        wanting_.insert(work_[id].progress);
    } else if (role == kRoleRobot && id < work_.size()) {
        p.kind = Kind::Robot;
        // schedule counted this robot as starting when it asked for it; from here on it counts as
        // a robot at work.
        --starting_;
        ++robots_;
        ++r_.run.robots;
        Progress& g = progress_[work_[id].progress];
        --g.spawning;
        if (auto it = snapshotFd_.find(id); it != snapshotFd_.end() && processes_.count(it->second))
            --processes_[it->second].spawns;
        p.state = id;
        count(p, work_[id].progress);
        assign(fd);
    }
}

// A try done: its edge, what it showed, the tries with items it asks for,
// and its moments to quit at.
void Search::tried(uint32_t state, uint32_t tryIndex, uint32_t to, Step& step) {
    Details& d = step.d;
    StateWork& from = work_[state];
    uint32_t e = addEdge(state, to, tryIndex, 0, label(state, tryIndex), d.script, d.taps, false, d.selected);
    noteOutcome(d, step.scene, e);
    from.tries[tryIndex].status = Status::Done;
    --progress_[from.progress].inFlight;
    // A copy, because addTry below appends to the same list of tries, which could leave a
    // reference into it dangling.
    const Try done = from.tries[tryIndex];
    const Action& a = from.actions[done.action];
    if (a.kind == ActionKind::PanelAnswer) graph.enteredPanels.insert(a.target);
    // A tap that asked about the selection is tried again with each item
    // held that it asked about.
    if (a.kind == ActionKind::Tap && done.item.empty() && !d.asked.empty()) {
        // An empty text among the asked items stands for whatever is held. With Key and Lamp in
        // the slots, asking about Key adds one try, while asking about the empty text adds two.
        bool any = std::find(d.asked.begin(), d.asked.end(), "") != d.asked.end();
        for (auto& item : graph.states[state].slots)
            if (!item.empty() && (any || std::find(d.asked.begin(), d.asked.end(), item) != d.asked.end()))
                addTry(state, done.action, item);
    }
    for (size_t i = 0; i < d.quits.size(); ++i) {
        Details::Quit& q = d.quits[i];
        double seconds = 0;
        // Adds up the wait lines of the script so far; the number begins after the five characters
        // of "wait ". Waits of 0.5 and 1.25 make "1.75 s".
        for (auto& l : q.script)
            if (l.rfind("wait ", 0) == 0) seconds += std::strtod(l.c_str() + 5, nullptr);
        char at[32];
        std::snprintf(at, sizeof at, "%.2f s", seconds);
        std::string what = label(state, tryIndex) + ", then quit and continue " + at + " in, " +
                           (q.during.empty() ? std::string("before its next tap") : "while " + q.during + " waits");
        uint32_t id = restarts_.addMoment(q.store, std::move(q.content));
        if (moments_.size() <= id) moments_.resize(id + 1);
        // Numbered from 1, as 0 marks the try's own edge. The entry must be filled before
        // applyRestarts runs, which may find this moment resolved already and reads its script and
        // label.
        moments_[id] = {state, tryIndex, uint32_t(i + 1), what, std::move(q.script), q.taps};
    }
    applyRestarts();
}

// A known step walked again led elsewhere: the room kept in memory
// something that its state leaves out. Neither way is walked any more.
void Search::diverged(uint32_t known, uint32_t to, Step& step) {
    uint32_t from = graph.edges[known].from, tryIndex = edgeTry_[known];
    // Both the old edge and the new one are marked, so that walkable refuses them and no later
    // route or way home relies on either.
    unsteadyEdge_[known] = 1;
    Details& d = step.d;
    uint32_t e = addEdge(from, to, tryIndex, 0, label(from, tryIndex), d.script, d.taps, false, d.selected);
    unsteadyEdge_[e] = 1;
    // Must come before the lookup below, which takes the index of the finding that this call
    // creates or extends.
    note(r_.unsteady, "led elsewhere than the first time", e);
    unsteady.push_back(
        {findingIndex_[std::to_string(reinterpret_cast<uintptr_t>(&r_.unsteady)) + "led elsewhere than the first time"],
         graph.edges[known].to, to});
}

void Search::onResult(int fd, Message& m) {
    uint32_t ticket = m.u32();
    auto kind = ResultKind(m.u32());
    uint32_t walked = m.u32();
    std::vector<Step> steps(m.u32());
    for (Step& s : steps) s = Step::read(m);
    uint32_t homeDiverged = m.u32();
    Step divergence;
    if (homeDiverged != kNone) divergence = Step::read(m);
    Step now;  // where it stands at the end
    now.hash.first = m.u64();
    now.hash.second = m.u64();
    now.progress.first = m.u64();
    now.progress.second = m.u64();
    now.scene = m.text();
    // An unknown ticket, or one already answered, is dropped before it touches a count. The
    // message has been read through by then, so this changes nothing in the graph.
    if (ticket >= tickets_.size() || tickets_[ticket].resolved) return;
    Process& p = processes_[fd];
    tickets_[ticket].resolved = true;
    // Moved out because new tickets are appended further down, which could move the ones in the
    // list.
    Ticket t = std::move(tickets_[ticket]);  // a resolved ticket is read no more
    p.ticket = kNone;
    for (Step& s : steps) {
        graph.reads.insert(s.d.reads.begin(), s.d.reads.end());
        graph.writes.insert(s.d.writes.begin(), s.d.writes.end());
    }
    // A fresh process has shown its first room: from now on it is a robot like those forked from
    // snapshots.
    if (p.kind == Kind::Fresh) {
        p.kind = Kind::Robot;
        --starting_;
        ++robots_;
    }
    if (steps.empty()) {  // nothing to try where it was described: it stands there still
        // The claimed tries go back first, so that assign can hand them out again, to this robot
        // or another.
        for (uint32_t i : t.tries) unclaim(t.state, i);
        return assign(fd);
    }
    // Both the new game and a restart report an arrival; only the new game's ticket lacks the
    // restart mark.
    bool root = kind == kArrived && !t.restart;

    // Where each step led, and where the process stands.
    auto where = [&](const Step& s) {
        // The ending is tested before the room, so reaching it does not create a state. For the
        // new game it does not count as the end, and the check below then fails unless the process
        // is in the room.
        if (s.scene == o_.ending && !root) return StateGraph::kEnd;
        if (s.scene != o_.room) return StateGraph::kNowhere;
        return stateOf(s.hash, s.progress);
    };
    // Noted before the first call of where, which may add states: an id at or above this number
    // was found by this very message.
    size_t before = work_.size();
    std::vector<uint32_t> to;
    for (Step& s : steps) to.push_back(where(s));
    uint32_t found = homeDiverged != kNone ? where(divergence) : kNone;
    uint32_t at = where(now);
    bool fresh = at >= before && at < work_.size();
    Step& last = steps.back();
    Details& d = last.d;

    if (root) {
        rootDone_ = true;
        for (auto& e : d.errors) r_.loadProblems.push_back("the new game logs: " + e);
        if (at >= work_.size()) {
            r_.loadProblems.push_back("the new game is not in the room but in the scene " + last.scene);
            failed_ = true;
            return;
        }
        // Leaves out the first line of the script; the min keeps an empty script from being read
        // past its end.
        graph.rootScript.assign(d.script.begin() + std::min<size_t>(1, d.script.size()), d.script.end());
        r_.newGameQuits = d.quits.size();
    } else if (kind == kArrived) {
        restarts_.ran(t.store, {at, d.script});
        // Has to run before the edge is looked up, because this very result may be what creates
        // it.
        applyRestarts();
        uint32_t e = t.state != kNone ? work_[t.state].restartEdge
                     : t.moment != kNone ? moments_[t.moment].edge
                                         : kNone;
        if (e != kNone) {
            noteOutcome(d, last.scene, e);
            if (at == StateGraph::kNowhere && last.scene.empty()) note(r_.crashes, "the game process ended", e);
        }
    } else if (kind == kDiverged && walked < t.route.size()) {
        // walked is the position in the route of the step that went wrong, and the last reported
        // step shows where it led. The tries lay beyond that step, so they are given back below.
        diverged(t.route[walked], to.back(), last);
        for (uint32_t i : t.tries) unclaim(t.state, i);
    } else if (kind == kTried) {
        // Steps and tries pair up by position. If twelve tries were sent and the fifth led
        // somewhere with no way back, five steps come in and the other seven tries are given back.
        for (size_t i = 0; i < steps.size() && i < t.tries.size(); ++i) tried(t.state, t.tries[i], to[i], steps[i]);
        for (size_t i = steps.size(); i < t.tries.size(); ++i) unclaim(t.state, t.tries[i]);
        // A way home that went wrong is treated like a route that did: the position picks the
        // known edge out of the ticket's list.
        if (homeDiverged < t.home.size()) diverged(t.home[homeDiverged], found, divergence);
        retireIfDone(work_[t.state].progress);
    }

    // The process stands there now.
    if (at >= work_.size()) {
        // It left the room, so no further action can be asked of it.
        p.state = kNone;
        leave(fd);
        return;
    }
    p.state = at;
    // Moves the robot's count along, which may retire the progress it came from.
    count(p, work_[at].progress);
    if (fresh) {
        // Described, then its first actions tried at once, without asking;
        // a snapshot left first where a progress begins, or where a state
        // of it cannot be walked to from the snapshots it has.
        bool snapshot = !work_[at].marked;
        if (snapshot) {
            // Marked before the snapshot exists, so that other robots arriving nearby do not leave
            // a second one for the same ground. snapshotsComing keeps the progress from being
            // retired meanwhile.
            mark(at);
            ++snapshotting_;
            ++progress_[work_[at].progress].snapshotsComing;
            snapshotAsked_[at] = fd;
        }
        // The ticket goes out with no tries in it; onState fills them in once the robot has said
        // what the state offers.
        p.ticket = uint32_t(tickets_.size());
        Ticket next;
        next.state = at;
        tickets_.push_back(next);
        pool_.send(fd, Message(kDescribe).u32(at).u32(at == 0 ? 1 : 0).u32(snapshot ? 1 : 0).u32(p.ticket)
                           .u32(uint32_t(kTriesPerMessage)));
        return;
    }
    assign(fd);
}

void Search::onState(int fd, Message& m) {
    Process& p = processes_[fd];
    // The message does not name its state. It is the one onResult set for this process, so that
    // result has to be handled first.
    uint32_t id = p.state;
    if (id >= work_.size() || work_[id].described) return;
    StateWork& w = work_[id];
    StateGraph::State& s = graph.states[id];
    s.frames = m.texts();
    auto slots = m.texts();
    for (size_t i = 0; i < s.slots.size() && i < slots.size(); ++i) s.slots[i] = slots[i];
    // A number stands for a list of flag names. The names come along only when the flag after it
    // says so; otherwise the list received earlier under the same number is used.
    uint64_t names = m.u64();
    if (m.u32()) {
        std::vector<uint32_t> ids;
        for (auto& name : m.texts()) ids.push_back(graph.flagId(name));
        flagNames_[names] = std::move(ids);
    }
    // Throws when the names never came, and message then gives the process up.
    const std::vector<uint32_t>& ids = flagNames_.at(names);
    uint32_t n = m.u32();
    if (n != ids.size()) throw std::runtime_error("the flags and their names differ in number");
    for (uint32_t i = 0; i < n; ++i) s.flags.push_back({ids[i], m.i32()});
    // Ordered by flag id, so that the order in which a robot listed its flags makes no difference.
    std::sort(s.flags.begin(), s.flags.end());
    s.countdown = m.u32() != 0;
    bool freshMemory = m.u32() != 0;
    uint64_t memory = m.u64();
    s.picture = m.u64();
    if (m.u32()) {
        s.hasHint = true;
        s.hint = m.text();
        s.hintKey = m.text();
        s.hintValue = m.i32();
        s.hintIsLast = m.u32() != 0;
        s.hintError = m.text();
    }
    s.panels = m.texts();
    s.solvedPanels = m.texts();
    for (uint32_t i = 0, k = m.u32(); i < k; ++i) w.actions.push_back(Action::read(m));
    RoomState::Hash store;
    store.first = m.u64();
    store.second = m.u64();
    for (uint32_t i = 0, k = m.u32(); i < k; ++i) {
        // Read in a statement of its own: as two arguments of one call, the key and the value
        // could be read in either order.
        std::string key = m.text();
        w.storeInts.emplace_back(std::move(key), m.i32());
    }
    for (auto& key : m.texts()) w.storeAbsent.push_back(graph.flagId(key));
    for (uint32_t i = 0, k = m.u32(); i < k; ++i) {
        std::string key = m.text();
        w.storeTexts.emplace_back(std::move(key), m.text());
    }
    if (m.u32()) {
        // Lists that concern the whole room. Panels and facts are appended rather than replaced,
        // so receiving this part twice would double them.
        graph.hotspots = m.texts();
        graph.frames = m.texts();
        for (auto& panel : m.texts()) {
            // Splits at the first bar: "A|B" gives A and B, and a text without a bar leaves the
            // second part empty.
            size_t bar = panel.find('|');
            graph.panels.push_back({panel.substr(0, bar), bar == std::string::npos ? "" : panel.substr(bar + 1)});
        }
        graph.items = m.texts();
        for (uint32_t i = 0, k = m.u32(); i < k; ++i) {
            std::string hint = m.text();
            auto& facts = graph.facts[hint];
            for (uint32_t j = 0, f = m.u32(); j < f; ++j) {
                StateGraph::Fact fact;
                fact.page = int32_t(m.u32());
                fact.says = m.text();
                fact.key = m.text();
                fact.v = m.i32();
                facts.push_back(std::move(fact));
            }
        }
    }
    // Set after the whole message has been read, so a message cut short leaves the state
    // undescribed and its actions are not handed out.
    w.described = s.described = true;

    for (uint32_t i = 0; i < w.actions.size(); ++i) {
        const Action& a = w.actions[i];
        if (a.kind == ActionKind::Tap) graph.offeredHotspots.insert(a.target);
        addTry(id, i, "", a.kind == ActionKind::Restart ? Status::Later : Status::Untried);
    }
    restarts_.addState(id, s.hash, w.progress, memory, store, freshMemory);
    applyRestarts();

    // What the robot tries at once (kDescribe): the first untried actions.
    if (p.ticket != kNone && tickets_[p.ticket].state == id && !tickets_[p.ticket].resolved) {
        Ticket& t = tickets_[p.ticket];
        // The robot starts on these without waiting for an answer, so the choice here has to match
        // its own: the first ones in the order of its list, at most kTriesPerMessage. onResult
        // pairs steps with tries by position.
        for (uint32_t i = untriedAt(id); i != kNone && t.tries.size() < kTriesPerMessage; i = untriedAt(id)) {
            claim(id, i);
            t.tries.push_back(i);
        }
    }
}

// Tells whether a robot may be sent along an edge: it must end in a state, belong to a whole try
// rather than a quit, have led to the same place so far, and not be a restart, which needs a new
// process.
bool Search::walkable(uint32_t e) const {
    const StateGraph::Edge& edge = graph.edges[e];
    return edge.to < work_.size() && edgeTry_[e] != kNone && !unsteadyEdge_[e] && !edge.restart;
}

// Marks a state walkable from a snapshot, and what its known steps reach
// within its progress.
void Search::mark(uint32_t state) {
    std::vector<uint32_t> todo{state};
    work_[state].marked = true;
    uint32_t progress = work_[state].progress;
    while (!todo.empty()) {
        uint32_t at = todo.back();
        todo.pop_back();
        for (uint32_t e : work_[at].out) {
            uint32_t to = graph.edges[e].to;
            if (walkable(e) && work_[to].progress == progress && !work_[to].marked) {
                // Marked when queued, not when visited, so that loops between states come to an
                // end.
                work_[to].marked = true;
                todo.push_back(to);
            }
        }
    }
}

uint32_t Search::untriedAt(uint32_t state) {
    StateWork& w = work_[state];
    // Nothing is known to try here until the state's description has come in.
    if (!w.described) return kNone;
    while (w.firstUntried < w.tries.size() && w.tries[w.firstUntried].status != Status::Untried) ++w.firstUntried;
    // Returns a try without claiming it: two calls in a row give the same one unless claim runs in
    // between.
    return w.firstUntried < w.tries.size() ? uint32_t(w.firstUntried) : kNone;
}

// The nearest state with an untried action by known steps from `from`
// (which counts too): within its progress, or with `beyond` a few steps
// into others too. The steps there go into `route`.
bool Search::findWork(uint32_t from, bool beyond, std::vector<uint32_t>* route, uint32_t* target) {
    uint32_t progress = work_[from].progress;
    if (!beyond && progress_[progress].untried == 0) return false;
    stamp_.resize(work_.size(), 0);
    via_.resize(work_.size(), kNone);
    // A new stamp makes the marks of earlier searches stale, without clearing the list each time.
    ++stampNow_;
    std::vector<uint32_t> level{from}, next;
    stamp_[from] = stampNow_;
    via_[from] = kNone;
    size_t steps = 0;
    while (!level.empty()) {
        for (uint32_t at : level) {
            if (untriedAt(at) == kNone) continue;
            if (route) {
                route->clear();
                // Follows via_ back from the found state to the start, then turns the steps round
                // into walking order.
                for (uint32_t s = at; s != from; s = graph.edges[via_[s]].from) route->push_back(via_[s]);
                std::reverse(route->begin(), route->end());
            }
            if (target) *target = at;
            return true;
        }
        next.clear();
        for (uint32_t at : level)
            for (uint32_t e : work_[at].out) {
                uint32_t to = graph.edges[e].to;
                // walkable comes first because it also checks that the target is a state; kEnd or
                // kNowhere would index stamp_ out of range.
                if (!walkable(e) || stamp_[to] == stampNow_) continue;
                bool inside = work_[to].progress == progress;
                // Other progresses are entered up to twelve steps from the start, as steps counts
                // the levels already left behind. States of the start's own progress have no such
                // limit.
                if (!inside && (!beyond || steps >= kBeyondSteps)) continue;
                stamp_[to] = stampNow_;
                via_[to] = e;
                next.push_back(to);
            }
        level.swap(next);
        ++steps;
    }
    return false;
}

// Known steps back to `target` from the states near it in its progress, one
// from each (the first found, nearest first): where a try leads to one of
// them, the robot walks back and goes on trying without asking.
std::vector<uint32_t> Search::stepsHome(uint32_t target) {
    std::vector<uint32_t> home;
    uint32_t progress = work_[target].progress;
    stamp_.resize(work_.size(), 0);
    ++stampNow_;
    stamp_[target] = stampNow_;
    std::vector<uint32_t> level{target}, next;
    for (size_t depth = 0; depth < kHomeDepth && !level.empty() && home.size() < kHomeSteps; ++depth) {
        next.clear();
        for (uint32_t at : level)
            for (uint32_t e : work_[at].in) {
                uint32_t from = graph.edges[e].from;
                // The limit is checked for each edge, so the list stops at 24 even in the middle
                // of a level.
                if (home.size() >= kHomeSteps || stamp_[from] == stampNow_ || !walkable(e) ||
                    work_[from].progress != progress)
                    continue;
                stamp_[from] = stampNow_;
                // Each edge listed ends at the target or at a state whose own edge is already in
                // the list, so following them one after another leads home in at most three steps.
                home.push_back(e);
                next.push_back(from);
            }
        level.swap(next);
    }
    return home;
}

// Moves a process's count from one progress to another.
void Search::count(Process& p, uint32_t progress) {
    if (p.counted == progress) return;
    uint32_t was = p.counted;
    p.counted = progress;
    // The new progress gains the robot before the old one loses it, so the robot is counted
    // somewhere when retireIfDone looks.
    if (progress != kNone) ++progress_[progress].robots;
    if (was != kNone) {
        // schedule drops a progress it has no snapshot for while a robot is at work there. With
        // the last robot gone it has to be looked at again.
        if (--progress_[was].robots == 0) wanting_.insert(was);
        retireIfDone(was);
    }
}

// The robot's next action: an untried one of its state, else one the
// nearest known steps lead to; with none left it goes.
void Search::assign(int fd) {
    Process& p = processes_[fd];
    // A robot that stands in no state, or in one whose description never came, has nothing to
    // start from.
    if (p.state == kNone || !work_[p.state].described) return leave(fd);
    std::vector<uint32_t> route;
    uint32_t target = p.state;
    uint32_t i = untriedAt(p.state);
    if (i == kNone) {
        // Work within the same progress comes first; other progresses are searched when it has
        // none within reach.
        if (!findWork(p.state, false, &route, &target) && !findWork(p.state, true, &route, &target)) return leave(fd);
        i = untriedAt(target);
    }
    // The untried actions of the target, a few at a time: after each that
    // leads back there (a tap that changes nothing) the robot goes on with
    // the next without asking.
    Ticket t;
    t.state = target;
    t.route = route;
    for (; i != kNone && t.tries.size() < kTriesPerMessage; i = untriedAt(target)) {
        claim(target, i);
        t.tries.push_back(i);
    }
    // Found before any of the tries run, so it holds just the steps back that are known now.
    t.home = stepsHome(target);
    uint32_t ticket = uint32_t(tickets_.size());
    p.ticket = ticket;
    // Counted in the target's progress before it sets out, so that its snapshots are kept while
    // the robot is on its way.
    count(p, work_[target].progress);
    Message m(kTry);
    m.u32(ticket).u32(uint32_t(route.size()));
    for (uint32_t e : route) {
        const StateGraph::Edge& edge = graph.edges[e];
        // Each step goes out with the hash of the state it led to before, which lets a different
        // outcome be told from the known one; onResult receives it as kDiverged.
        const Try& step = work_[edge.from].tries[edgeTry_[e]];
        work_[edge.from].actions[step.action].write(m);
        m.text(step.item).u64(graph.states[edge.to].hash.first).u64(graph.states[edge.to].hash.second);
    }
    m.u64(graph.states[target].hash.first).u64(graph.states[target].hash.second).u32(uint32_t(t.tries.size()));
    for (uint32_t k : t.tries) {
        const Try& next = work_[target].tries[k];
        work_[target].actions[next.action].write(m);
        m.text(next.item);
    }
    m.u32(uint32_t(t.home.size()));
    for (uint32_t e : t.home) {
        const StateGraph::Edge& edge = graph.edges[e];
        const Try& step = work_[edge.from].tries[edgeTry_[e]];
        m.u64(graph.states[edge.from].hash.first).u64(graph.states[edge.from].hash.second);
        work_[edge.from].actions[step.action].write(m);
        m.text(step.item).u64(graph.states[edge.to].hash.first).u64(graph.states[edge.to].hash.second);
    }
    // Lands at the number sent in the message, so no other ticket may be added between taking that
    // number and this line.
    tickets_.push_back(std::move(t));
    pool_.send(fd, m);
}

void Search::leave(int fd) {
    Process& p = processes_[fd];
    count(p, kNone);
    --robots_;
    pool_.dismiss(fd);
    // Ends the life of p, so callers return right after this. If the process is later reported as
    // closed, closed finds no entry and counts nothing twice.
    processes_.erase(fd);
}

// A progress with nothing left to try and nothing under way needs its
// snapshots no more: new work there can only come with a robot that
// arrives at a new state of it, and leaves its own snapshot if it must.
void Search::retireIfDone(uint32_t progress) {
    Progress& g = progress_[progress];
    // Each of these counts stands for something that may still need a snapshot or bring new tries;
    // one left too high would keep the snapshots' processes alive for good.
    if (g.untried > 0 || g.robots > 0 || g.inFlight > 0 || g.spawning > 0 || g.snapshotsComing > 0) return;
    for (uint32_t s : g.snapshots) {
        auto it = snapshotFd_.find(s);
        if (it == snapshotFd_.end()) continue;
        int fd = it->second;
        snapshotFd_.erase(it);
        pool_.dismiss(fd);
        processes_.erase(fd);
    }
    g.snapshots.clear();
    // With the snapshots gone, nothing here can be walked to. Marks left standing would spread to
    // a new state through addEdge, and its robot would then leave no snapshot.
    for (uint32_t s : g.states) work_[s].marked = false;
}

// A process that ends: a robot in the middle of an action crashed there.
void Search::closed(int fd) {
    auto found = processes_.find(fd);
    if (found == processes_.end()) return;
    // A copy, as the entry is erased before the counts are settled.
    Process p = found->second;
    processes_.erase(found);
    switch (p.kind) {
        case Kind::Template:
            template_ = -1;
            // Without the template no new game can start. Once the new game has arrived, its loss
            // costs just the restarts that still wait, each reported below.
            if (!rootDone_) failed_ = true;
            for (auto& run : toRun_) {
                (void)run;
                Finding f;
                f.what = "no fresh process was left to run a restart";
                r_.crashes.push_back(std::move(f));
            }
            toRun_.clear();
            break;
        case Kind::Fresh:
        case Kind::Robot: {
            bool starting = p.kind == Kind::Fresh;
            if (starting) --starting_;
            else --robots_;
            // A snapshot it was to leave and that has not come: it will not.
            for (auto it = snapshotAsked_.begin(); it != snapshotAsked_.end();)
                if (it->second == fd) {
                    --snapshotting_;
                    --progress_[work_[it->first].progress].snapshotsComing;
                    it = snapshotAsked_.erase(it);
                } else {
                    ++it;
                }
            if (p.counted != kNone) {
                Process scratch = p;
                count(scratch, kNone);
            }
            // A process that ended between two tasks owes nothing more.
            if (p.ticket == kNone || tickets_[p.ticket].resolved) break;
            tickets_[p.ticket].resolved = true;
            Ticket& t = tickets_[p.ticket];
            if (t.state == kNone && !t.restart) {
                r_.loadProblems.push_back("the new game's process ended before it reported");
                failed_ = true;
            } else if (t.restart) {
                // A restart that brought its process down is recorded as leading nowhere, so it is
                // settled and not run again for this store.
                restarts_.ran(t.store, {StateGraph::kNowhere, {"restart"}});
                applyRestarts();
                uint32_t e = t.state != kNone ? work_[t.state].restartEdge
                             : t.moment != kNone ? moments_[t.moment].edge
                                                 : kNone;
                if (e != kNone) note(r_.crashes, "the game process ended", e);
            } else if (!t.tries.empty()) {
                // The first try takes the crash; the others are tried again.
                uint32_t first = t.tries[0];
                // There is no report to take a script from, so the edge carries an empty one and
                // no taps.
                uint32_t e = addEdge(t.state, StateGraph::kNowhere, first, 0, label(t.state, first), {}, 0, false);
                note(r_.crashes, "the game process ended", e);
                work_[t.state].tries[first].status = Status::Done;
                --progress_[work_[t.state].progress].inFlight;
                for (size_t i = 1; i < t.tries.size(); ++i) unclaim(t.state, t.tries[i]);
                retireIfDone(work_[t.state].progress);
            }
            break;
        }
        case Kind::Snapshot: {
            snapshotFd_.erase(p.state);
            Progress& g = progress_[work_[p.state].progress];
            g.snapshots.erase(std::remove(g.snapshots.begin(), g.snapshots.end(), p.state), g.snapshots.end());
            // Robots asked of this snapshot that have not said hello will not come. Left in the
            // counts, they would make busy wait for them forever.
            g.spawning -= p.spawns;
            starting_ -= p.spawns;
            break;
        }
        case Kind::Unknown: break;
    }
}

StoreContent Search::storeOf(uint32_t state) const {
    const StateWork& w = work_[state];
    std::set<uint32_t> absent(w.storeAbsent.begin(), w.storeAbsent.end());
    std::map<std::string, int32_t> ints;
    // Builds the store from the flag map and its known differences: flags the store lacks are left
    // out, and values that differ replace the map's. With Door at 1 in the map and 0 among
    // storeInts, the result holds 0.
    for (auto& [id, v] : graph.states[state].flags)
        if (!absent.count(id)) ints[graph.flagName(id)] = v;
    for (auto& [k, v] : w.storeInts) ints[k] = v;
    StoreContent c;
    c.ints.assign(ints.begin(), ints.end());
    c.texts = w.storeTexts;
    return c;
}

// Keeps `jobs` processes at work: restarts first, then robots forked from
// the snapshots of progresses that have untried actions and too few robots.
void Search::schedule() {
    // Restarts are forked by the template, and each takes one of the jobs_ places from the moment
    // it is asked for.
    while (robots_ + starting_ < jobs_ && !toRun_.empty() && template_ >= 0) {
        Restarts::Run run = toRun_.front();
        toRun_.pop_front();
        uint32_t ticket = uint32_t(tickets_.size());
        Ticket t;
        t.state = run.state;
        t.moment = run.moment;
        t.restart = true;
        t.store = run.store;
        tickets_.push_back(t);
        Message m(kRestart);
        m.u32(ticket);
        (run.state != kNone ? storeOf(run.state) : restarts_.takeContent(run.moment)).write(m);
        ++starting_;
        pool_.send(template_, m);
    }
    for (auto it = wanting_.begin(); it != wanting_.end() && robots_ + starting_ < jobs_;) {
        Progress& pr = progress_[*it];
        size_t working = size_t(pr.robots + pr.spawning);
        // With two robots working or on their way, 96 open tries are few enough and 97 call for a
        // third; with none, a single try is reason enough. Dropping the progress here is not
        // final: addTry, unclaim, count and onHello put it back when things change.
        if (pr.untried == 0 || (working > 0 && pr.untried <= kTriesPerRobot * working)) {
            it = wanting_.erase(it);
            continue;
        }
        uint32_t from = kNone;
        for (uint32_t snap : pr.snapshots)
            if (snapshotFd_.count(snap) && findWork(snap, false, nullptr, nullptr)) {
                from = snap;
                break;
            }
        if (from == kNone) {
            if (pr.snapshotsComing > 0 || working > 0) {  // a snapshot is on its way, or a robot at work
                // Set aside, not given up: the arrival of the snapshot or the departure of the
                // last robot puts it back.
                it = wanting_.erase(it);
                continue;
            }
            // Work that no process can walk to: reported, not tried.
            for (uint32_t st : pr.states)
                for (uint32_t i = 0; i < work_[st].tries.size(); ++i)
                    if (work_[st].tries[i].status == Status::Untried) {
                        work_[st].tries[i].status = Status::Done;
                        Finding f;
                        f.what = "out of reach of every process: " + label(st, i);
                        r_.crashes.push_back(std::move(f));
                    }
            // The loop above has closed the open tries, so the count must follow or the progress
            // could never be retired.
            pr.untried = 0;
            retireIfDone(*it);
            it = wanting_.erase(it);
            continue;
        }
        // The place in the list is not advanced, so the same progress is weighed again with one
        // more robot on its way, until it has enough or the jobs run out. onHello lowers these
        // three counts, and closed does if the snapshot ends first.
        ++pr.spawning;
        ++starting_;
        ++processes_[snapshotFd_.at(from)].spawns;
        pool_.send(snapshotFd_.at(from), Message(kSpawn).u32(from));
    }
}

bool Search::busy() const {
    // A snapshot on its way counts too, since its arrival may let schedule send out more robots.
    return !rootDone_ || robots_ > 0 || starting_ > 0 || snapshotting_ > 0 || !toRun_.empty();
}

bool Search::nextRound() {
    std::vector<Restarts::Run> runs = restarts_.decide();
    // decide may settle some restarts without running them; their edges are added here, before the
    // rest are queued.
    applyRestarts();
    toRun_.insert(toRun_.end(), runs.begin(), runs.end());
    if (!runs.empty()) return true;
    // Nothing is left to run, yet some restarts have no outcome: the result says so instead of
    // passing over them.
    if (restarts_.unresolved()) {
        Finding f;
        f.what = "restarts that could not be decided were left out";
        r_.crashes.push_back(std::move(f));
    }
    return false;
}

std::string Search::progressLine() const {
    return std::to_string(work_.size()) + " states (" + std::to_string(progress_.size()) + " progresses), " +
           std::to_string(graph.edges.size()) + " actions, " + std::to_string(robots_) + " robots at work";
}

// Copies the totals of Restarts into the result, so it belongs after the last round.
void Search::finish() {
    r_.restartsRun = restarts_.runs();
    r_.samplesHeld = restarts_.samples(true);
    r_.samplesFailed = restarts_.samples(false);
}

}  // namespace hk::check
