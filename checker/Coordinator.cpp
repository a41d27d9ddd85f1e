/*
 * Explores a room with many game processes, all steered from one event loop. run() forks a
 * template process and then takes messages: a result adds an edge to the graph and perhaps a new
 * state, and a state's description brings the actions to try there. assign() keeps a robot trying
 * and walking, while balance() starts further processes, from the template for restarts and from
 * waiting snapshots for the rest. States, tries, tickets and edges are known by their index, so
 * their vectors only grow. The counters of processes and open work decide when the loop ends, so
 * each way a process can end must settle them.
 */
#include "checker/Coordinator.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

#include "checker/Action.h"
#include "checker/ActionRunner.h"
#include "checker/Message.h"
#include "checker/Protocol.h"
#include "checker/RoomProcess.h"
#include "checker/RoomState.h"
#include "checker/Socket.h"
#include "checker/StateGraph.h"

namespace hk::check {

namespace {

// The affinity mask comes first, so that a process held to a few processors does not start a job
// for each one in the machine. The number online is the fallback, and the answer is at least 1.
int usableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

// The handler only sets this flag, as little else may be done inside a signal handler; the loop in
// run() does the reaping.
volatile sig_atomic_t g_childEnded = 0;
void onChildEnded(int) { g_childEnded = 1; }

// The part after the last slash: "a/b/c" gives "c", and a path without a slash stays whole.
// onState() compares it with the frame name kept in the store.
std::string frameName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The record starts out empty; the first message, handled by onReady() or onHello(), tells what
// kind of process it is.
void Coordinator::watch(int fd) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
    processes_[fd] = {};
}

// The record goes before the descriptor is closed, because the next accept may hand out the same
// number again. References into processes_ for this descriptor are dead afterwards.
void Coordinator::forget(int fd) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    processes_.erase(fd);
    ::close(fd);
}

// A failed send counts as the end of the process, so closed() may run inside this call. Callers
// set their counters before sending, and should not rely on the process record afterwards.
void Coordinator::send(int fd, const Message& m) {
    if (!m.send(fd)) closed(fd);
}

// Returns false if the socket cannot be opened or the exploration failed as a whole. Findings
// about the room do not make it false.
bool Coordinator::run() {
    jobs_ = o_.jobs > 0 ? o_.jobs : usableProcessors();
    r_.jobs = jobs_;
    socket_ = Socket::uniqueName();
    listener_ = Socket::listen(socket_);
    if (listener_ < 0) {
        r_.loadProblems.push_back(std::string("cannot open the checker's socket: ") + std::strerror(errno));
        return false;
    }
    // Orphaned game processes come to this process, which reaps them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Writing to a process that has ended then fails with an error, which send() handles, instead
    // of killing this process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, onChildEnded);
    // Forked before the epoll descriptor is made, so the template does not inherit it.
    // runTemplate() must not return, or the child would go on as a second coordinator.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(listener_);
        RoomProcess::runTemplate(o_, socket_);
    }
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = listener_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &ev);
    std::vector<epoll_event> events(256);
    auto told = std::chrono::steady_clock::now();
    for (;;) {
        if (o_.progress && std::chrono::steady_clock::now() - told > std::chrono::seconds(5)) {
            told = std::chrono::steady_clock::now();
            o_.progress(std::to_string(work_.size()) + " states (" + std::to_string(progress_.size()) +
                        " progresses), " + std::to_string(graph.edges.size()) + " actions, " +
                        std::to_string(robots_) + " robots at work");
        }
        // Runs before the test for being busy, so that the processes it starts are counted there.
        balance();
        // starting_ and snapshotting_ cover processes that were asked for but have not reported
        // yet. Without them the loop could end in the gap between the request and the answer.
        bool busy = !rootDone_ || robots_ > 0 || starting_ > 0 || snapshotting_ > 0 || !restarts_.empty();
        if (!busy && !deferred_.empty() && !failed_) {
            // Restarts left over: no state of fresh memory has their store.
            auto left = std::move(deferred_);
            // Emptied before the walk, because queueRestart() can reach deferred_ again through
            // restarted().
            deferred_.clear();
            for (auto& [store, states] : left)
                for (uint32_t s : states) queueRestart(s);
            continue;
        }
        if (!busy || failed_) break;
        // Wakes after a second at the latest, so that progress is told even when no process
        // reports. If a signal interrupts the wait, n is -1, no event is handled and the reaping
        // below runs.
        int n = epoll_wait(epoll_, events.data(), int(events.size()), 1000);
        for (int i = 0; i < n; ++i) {
            int fd = events[size_t(i)].data.fd;
            // An earlier event of the same batch may have closed this descriptor, for instance
            // when a progress retired its snapshots, so it is looked up before it is read.
            if (fd == listener_) accept();
            else if (processes_.count(fd)) receive(fd);
        }
        if (g_childEnded) {
            // Cleared before reaping, so that a child ending meanwhile sets it again for the next
            // round. One signal can stand for several children, hence the loop.
            g_childEnded = 0;
            while (::waitpid(-1, nullptr, WNOHANG) > 0) {
            }
        }
    }
    // Sends directly rather than through send(), since closed() would erase from the map while it
    // is being walked.
    for (auto& [fd, p] : processes_) {
        Message(kExit).send(fd);
        ::close(fd);
    }
    processes_.clear();
    ::close(listener_);
    ::close(epoll_);
    // Waits until no child is left, including orphans handed to this process as subreaper.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    std::signal(SIGCHLD, SIG_DFL);
    return !failed_;
}

void Coordinator::accept() {
    for (int fd; (fd = Socket::accept(listener_)) >= 0;) watch(fd);
}

// Takes one message at a time. No message means that the connection is over, and unknown kinds are
// ignored.
void Coordinator::receive(int fd) {
    auto m = Message::receive(fd);
    if (!m) return closed(fd);
    switch (m->kind()) {
        case kReady: return onReady(fd, *m);
        case kHello: return onHello(fd, *m);
        case kResult: return onResult(fd, *m);
        case kState: return onState(fd, *m);
        default: return;
    }
}

// A process that ends: a robot in the middle of an action crashed there.
void Coordinator::closed(int fd) {
    // The end of one process can be noticed twice, by a failed send and by a failed read; the
    // second time there is no record left.
    if (!processes_.count(fd)) return;
    // A copy, since forget() erases the record that the rest of this method needs.
    Process p = processes_[fd];
    forget(fd);
    switch (p.kind) {
        case Kind::Template:
            template_ = -1;
            // Without the first state there is nothing to explore. Later only restarts need the
            // template, so only those are lost, each with its own finding.
            if (!rootDone_) failed_ = true;
            for (uint32_t s : restarts_) {
                Finding f;
                f.what = "no fresh process was left to restart state " + std::to_string(s);
                r_.crashes.push_back(std::move(f));
            }
            restarts_.clear();
            break;
        case Kind::Fresh:
        case Kind::Robot:
            // A fresh process is counted in starting_ until its first result makes it a robot; the
            // matching counter goes down.
            if (p.kind == Kind::Fresh && p.state == kNone) --starting_;
            else --robots_;
            if (p.state != kNone) standsNoMore(p.state);
            // An open ticket means that the process ended during the action. The ticket without a
            // state is the new game's, and its loss ends the check.
            if (p.ticket != kNone && !tickets_[p.ticket].resolved) {
                Ticket& t = tickets_[p.ticket];
                t.resolved = true;
                if (t.state == kNone) {
                    r_.loadProblems.push_back("the new game's process ended before it reported");
                    failed_ = true;
                } else {
                    // The edge leads nowhere but is still recorded, so that the crash has a way
                    // leading to it.
                    uint32_t e = addEdge(t.state, StateGraph::kNowhere, label(t.state, t.tryIndex), {}, 0,
                                         t.tryIndex);
                    note(r_.crashes, "the game process ended", e);
                    if (t.tryIndex != kNone) work_[t.state].tries[t.tryIndex].status = Status::Done;
                    // Only tickets for a first try were counted in inFlight. standsNoMore() above
                    // still saw this one under way and kept the snapshots, so the question of
                    // retiring is asked again.
                    if (t.tried) {
                        --progress_[work_[t.state].progress].inFlight;
                        retireIfDone(work_[t.state].progress);
                    }
                    // The states waiting for this restart have the same store and would end the
                    // same way, so their tries are closed without edges. done stays false, so a
                    // state found later with this store gets a restart of its own.
                    if (p.kind == Kind::Fresh) {
                        StoreRestart& sr = restartsByStore_[work_[t.state].store];
                        for (uint32_t s : sr.waiting)
                            for (auto& tr : work_[s].tries)
                                if (work_[s].actions[tr.action].kind == ActionKind::Restart) tr.status = Status::Done;
                        sr.waiting.clear();
                    }
                }
            }
            break;
        case Kind::Snapshot: {
            snapshotFd_.erase(p.state);
            auto& snaps = progress_[work_[p.state].progress].snapshots;
            snaps.erase(std::remove(snaps.begin(), snaps.end(), p.state), snaps.end());
            // Takes back the awaited robot. Otherwise starting_ would never return to zero and
            // run() would not end.
            if (progress_[work_[p.state].progress].spawning) {
                progress_[work_[p.state].progress].spawning = false;
                --starting_;
            }
            break;
        }
        case Kind::Unknown: break;
    }
}

void Coordinator::onReady(int fd, Message& m) {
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
    // The same layout as the restarts in balance(): the ticket, then the number of ints and the
    // number of texts, both zero here. Ticket 0 is the entry just pushed, whose missing state
    // marks the new game.
    send(fd, Message(kRestart).u32(0).u32(0).u32(0));
    ++starting_;
}

// The id is a ticket for a fresh process and a state for the other two roles. A fresh process is
// already running its restart and will send a result, so only a robot is given work here.
void Coordinator::onHello(int fd, Message& m) {
    uint32_t role = m.u32();
    uint32_t id = m.u32();
    Process& p = processes_[fd];
    if (role == kRoleFresh) {
        p.kind = Kind::Fresh;
        p.ticket = id;
        ++r_.robots;
    } else if (role == kRoleSnapshot && id < work_.size()) {
        p.kind = Kind::Snapshot;
        p.state = id;
        --snapshotting_;
        --progress_[work_[id].progress].snapshotsComing;
        ++r_.snapshots;
        progress_[work_[id].progress].snapshots.push_back(id);
        snapshotFd_[id] = fd;
        // The work of this progress may be within reach now, so balance() has to look at it again.
        wanting_.insert(work_[id].progress);
    } else if (role == kRoleRobot && id < work_.size()) {
        p.kind = Kind::Robot;
        --starting_;
        ++robots_;
        ++r_.robots;
        Progress& g = progress_[work_[id].progress];
        g.spawning = false;
        p.state = id;
        ++g.robots;
        assign(fd);
    }
}

std::string Coordinator::label(uint32_t state, uint32_t tryIndex) const {
    if (state == kNone) return "the new game";
    if (tryIndex == kNone) return "quit and continue";
    const Try& t = work_[state].tries[tryIndex];
    return work_[state].actions[t.action].label() + (t.item.empty() ? "" : " with " + t.item);
}

// The only place that makes edges: edgeTry_ and unsteadyEdge_ are indexed like graph.edges and
// must grow with it. `from` has to be a real state, while `to` may also be kEnd or kNowhere.
uint32_t Coordinator::addEdge(uint32_t from, uint32_t to, const std::string& label,
                              const std::vector<std::string>& script, uint32_t taps, uint32_t tryIndex) {
    std::string lines;
    for (auto& l : script) lines += l + "\n";
    uint32_t e = uint32_t(graph.edges.size());
    bool restart = tryIndex != kNone && work_[from].actions[work_[from].tries[tryIndex].action].kind == ActionKind::Restart;
    graph.edges.push_back({from, to, graph.intern(label), graph.intern(lines), taps, restart});
    edgeTry_.push_back(tryIndex);
    unsteadyEdge_.push_back(0);
    work_[from].out.push_back(e);
    return e;
}

// One finding per kind and text, counted; the first action that shows it
// gives its example way.
void Coordinator::note(std::vector<Finding>& list, const std::string& what, uint32_t edge) {
    // The list's address is part of the key, so the same text in two lists makes two findings. The
    // index stays right because the lists only grow, even where other code adds to them directly.
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(&list)) + what;
    auto [it, fresh] = findingIndex_.try_emplace(key, list.size());
    if (fresh) {
        Finding f;
        f.what = what;
        // Starts at 0 because the line below counts the first one too. An error logged by three
        // actions ends as one finding with 3.
        f.states = 0;
        f.edge = edge;
        list.push_back(std::move(f));
    }
    ++list[it->second].states;
}

// Tries are appended and never go back to Untried, which is what lets firstUntried move only
// forward. A skipped one keeps its place but is not counted as work. Appending can move the
// vector, so references to a state's tries do not survive this call.
void Coordinator::addTry(uint32_t state, uint32_t action, std::string item, bool skipped) {
    StateWork& w = work_[state];
    w.tries.push_back({action, std::move(item), skipped ? Status::Skipped : Status::Untried});
    if (!skipped) {
        ++progress_[w.progress].untried;
        wanting_.insert(w.progress);
    }
}

// Gives kNone where the state offers no restart; the callers then do nothing.
uint32_t Coordinator::restartTry(uint32_t state) const {
    const StateWork& w = work_[state];
    for (uint32_t i = 0; i < w.tries.size(); ++i)
        if (w.actions[w.tries[i].action].kind == ActionKind::Restart) return i;
    return kNone;
}

// Records a restart that was worked out rather than run: it counts in restarts but not in
// restartsRun. The test for Done keeps a state from getting a second restart edge.
void Coordinator::restartEdge(uint32_t state, uint32_t to) {
    uint32_t i = restartTry(state);
    if (i == kNone || work_[state].tries[i].status == Status::Done) return;
    work_[state].tries[i].status = Status::Done;
    addEdge(state, to, "quit and continue", {"restart"}, 1, i);
    ++r_.restarts;
}

// What a restart is tried for. A restart depends on nothing but the store,
// so states with the same store restart alike. From a state whose memory
// holds nothing the store lacks, a restart resumes that same state: this is
// tried for real on one state of each progress (the sample), and where it
// fails, every state of that progress is restarted for real. A state whose
// memory differs (a running countdown, a defused bomb, ...) restarts like
// the state of fresh memory with the same store, once that is known and its
// progress's sample held; one of each progress is restarted for real, and
// those left over when the room is explored are too.
void Coordinator::decideRestart(uint32_t state) {
    StateWork& w = work_[state];
    Progress& g = progress_[w.progress];
    if (g.restartEverywhere) return queueRestart(state);
    if (!w.memoryDiffers) {
        // The first state of fresh memory with a given store stands for that store; later ones do
        // not replace it.
        freshByStore_.try_emplace(w.store, state);
        if (g.sample == kNone) {
            g.sample = state;
            queueRestart(state);
        }
        auto it = deferred_.find(w.store);
        if (it != deferred_.end()) {
            std::vector<uint32_t> waiting = std::move(it->second);
            // Moved out and erased first, because resolveLike() may put states back under the same
            // store while the sample is still open.
            deferred_.erase(it);
            for (uint32_t s : waiting) resolveLike(s);
        }
        return;
    }
    if (!g.memoryRestarted) {
        g.memoryRestarted = true;
        return queueRestart(state);
    }
    resolveLike(state);
}

// If a state with a defused bomb has the same store as state 12 of fresh memory, and the sample of
// 12's progress held, it gets an edge to 12 without a process. If that sample failed, it is
// restarted for real; if either is still unknown, it waits in deferred_.
void Coordinator::resolveLike(uint32_t state) {
    StateWork& w = work_[state];
    auto it = freshByStore_.find(w.store);
    if (it == freshByStore_.end()) {
        deferred_[w.store].push_back(state);
        return;
    }
    Progress& g = progress_[work_[it->second].progress];
    if (g.sampled == Progress::Sample::Held) return restartEdge(state, it->second);
    if (g.sampled == Progress::Sample::Failed) return queueRestart(state);
    deferred_[w.store].push_back(state);  // until the sample is in
}

void Coordinator::queueRestart(uint32_t state) {
    uint32_t i = restartTry(state);
    if (i == kNone) return;
    Try& t = work_[state].tries[i];
    // Restart tries are added as Skipped, so that status means neither queued nor done. This makes
    // asking twice for the same state harmless.
    if (t.status != Status::Skipped) return;
    StoreRestart& r = restartsByStore_[work_[state].store];
    if (r.done) {
        restartEdge(state, r.result);
        restarted(state, r.result);
        return;
    }
    t.status = Status::Claimed;
    // Only the first state with a given store is given a process; the others wait for its result.
    if (r.waiting.empty()) restarts_.push_back(state);
    r.waiting.push_back(state);
}

// A restart done: a sample's result decides for its progress.
void Coordinator::restarted(uint32_t state, uint32_t to) {
    Progress& g = progress_[work_[state].progress];
    // Only the progress's sample matters, and only the first time its result comes in.
    if (g.sample != state || g.sampled != Progress::Sample::Waiting) return;
    // If sample 7 restarts into state 7, the rule holds for its progress; if it arrives in state
    // 9, the store leaves something out, and every state there is restarted for real.
    g.sampled = to == state ? Progress::Sample::Held : Progress::Sample::Failed;
    if (g.sampled == Progress::Sample::Failed) {
        g.restartEverywhere = true;
        // A state not described yet has no actions to queue; decideRestart() will see
        // restartEverywhere when its description comes.
        for (uint32_t s : g.states)
            if (work_[s].described) queueRestart(s);
    }
    // Restarts that waited for this progress's sample.
    for (uint32_t s : g.states) {
        if (!work_[s].described || work_[s].memoryDiffers) continue;
        auto it = deferred_.find(work_[s].store);
        if (it == deferred_.end() || freshByStore_[work_[s].store] != s) continue;
        std::vector<uint32_t> waiting = std::move(it->second);
        deferred_.erase(it);
        for (uint32_t w : waiting) resolveLike(w);
    }
}

// Takes in one finished action: settles its ticket, finds or creates the state it led to, records
// the edge and sends the process on. The fields must be read in the order in which the process
// writes them.
void Coordinator::onResult(int fd, Message& m) {
    Process& p = processes_[fd];
    uint32_t ticket = m.u32();
    RoomState::Hash hash, progressHash;
    hash.first = m.u64();
    hash.second = m.u64();
    progressHash.first = m.u64();
    progressHash.second = m.u64();
    std::string scene = m.text();
    uint32_t taps = m.u32();
    std::vector<std::string> script = m.texts(), reads = m.texts(), writes = m.texts(), asked = m.texts(),
                             errors = m.texts();
    std::string blocked = m.text();
    bool restless = m.u32() != 0;
    if (ticket >= tickets_.size() || tickets_[ticket].resolved) return;
    Ticket& t = tickets_[ticket];
    // Set first, so that a later end of this process is not counted as a crash during the action.
    t.resolved = true;
    p.ticket = kNone;
    graph.reads.insert(reads.begin(), reads.end());
    graph.writes.insert(writes.begin(), writes.end());
    bool root = t.state == kNone;
    bool restart = !root && t.tryIndex != kNone &&
                   work_[t.state].actions[work_[t.state].tries[t.tryIndex].action].kind == ActionKind::Restart;
    if (p.kind == Kind::Fresh) {
        p.kind = Kind::Robot;
        --starting_;
        ++robots_;
    }

    // Where it led.
    uint32_t to;
    bool fresh = false;
    // The ending and other scenes are not states: kEnd and kNowhere must lie above every state
    // index, since the tests against work_.size() tell them apart. In the room, the hash alone
    // decides whether a state is known.
    if (scene == o_.ending && !root) {
        to = StateGraph::kEnd;
    } else if (scene != o_.room) {
        to = StateGraph::kNowhere;
    } else if (auto it = states_.find(hash); it != states_.end()) {
        to = it->second;
    } else {
        // work_ and graph.states share one index and have to grow together. States with equal
        // progress hashes fall into the same progress.
        to = uint32_t(work_.size());
        states_.emplace(hash, to);
        work_.push_back({});
        graph.states.push_back({});
        auto [pit, newProgress] = progressIds_.try_emplace(progressHash, uint32_t(progress_.size()));
        if (newProgress) progress_.push_back({});
        work_[to].progress = pit->second;
        progress_[pit->second].states.push_back(to);
        fresh = true;
    }

    if (root) {
        rootDone_ = true;
        for (auto& e : errors) r_.loadProblems.push_back("the new game logs: " + e);
        if (to >= work_.size()) {
            r_.loadProblems.push_back("the new game is not in the room but in the scene " + scene);
            failed_ = true;
            return;
        }
    } else if (t.expect != kNone) {
        // A walk along a known edge: it must lead where it led before.
        if (to != t.expect) {
            uint32_t e = addEdge(t.state, to, label(t.state, t.tryIndex), script, taps, t.tryIndex);
            // Both the new edge and the one that was walked are marked, so that inProgress()
            // leaves them out of later routes. The rest of the route is dropped, as it starts from
            // a state where the process is not.
            unsteadyEdge_[e] = 1;
            if (!p.route.empty()) unsteadyEdge_[p.route.front()] = 1;
            note(r_.unsteady, "led elsewhere than the first time", e);
            unsteady.push_back({r_.unsteady.size() - 1, t.expect, to});
            p.route.clear();
        } else if (!p.route.empty()) {
            p.route.pop_front();
        }
    } else {
        uint32_t e = addEdge(t.state, to, label(t.state, t.tryIndex), script, taps, t.tryIndex);
        if (to == StateGraph::kNowhere) note(r_.elsewhere, "leaves the room for the scene " + scene, e);
        for (auto& err : errors) note(r_.errors, err, e);
        if (restless)
            note(r_.restless,
                 "the room is still busy " + std::to_string(int(ActionRunner::kMaxSeconds)) + " s after it", e);
        if (!blocked.empty()) note(r_.blocked, blocked, e);
        if (restart) ++r_.restarts;
        if (t.tried) --progress_[work_[t.state].progress].inFlight;
        if (t.tryIndex != kNone) {
            StateWork& from = work_[t.state];
            from.tries[t.tryIndex].status = Status::Done;
            const Try& done = from.tries[t.tryIndex];
            // A tap that asked about the selection is tried again with
            // each item held that it asked about.
            if (from.actions[done.action].kind == ActionKind::Tap && done.item.empty() && !asked.empty()) {
                // An empty name means that the tap asked which item is held, so all of them count.
                // With A and B in the slots, asking for A adds one try, and an empty name adds
                // two.
                bool any = std::find(asked.begin(), asked.end(), "") != asked.end();
                // Copied out because addTry() can move the tries and leave `done` dangling.
                uint32_t action = done.action;
                for (auto& item : graph.states[t.state].slots)
                    if (!item.empty() && (any || std::find(asked.begin(), asked.end(), item) != asked.end()))
                        addTry(t.state, action, item);
            }
            if (restart) {
                // Every state with the same store restarts to the same.
                StoreRestart& r = restartsByStore_[from.store];
                // Set before the waiting states are gone through: restarted() can queue more
                // restarts with this store, and these then take the result at once.
                r.done = true;
                r.result = to;
                std::vector<uint32_t> waiting = std::move(r.waiting);
                for (uint32_t s : waiting) {
                    // This state is in the waiting list too, but already has its edge from above.
                    // restarted() is still called for it, as it may be the sample.
                    if (s != t.state) restartEdge(s, to);
                    restarted(s, to);
                }
            }
        }
    }

    // The process stands there now.
    if (!root && p.state != kNone) standsNoMore(p.state);
    // Outside the room the process is of no more use. Its state is cleared first, since
    // standsNoMore() has already been called for it and leave() would do so again.
    if (to >= work_.size()) {
        p.state = kNone;
        leave(fd);
        return;
    }
    p.state = to;
    ++progress_[work_[to].progress].robots;
    if (fresh) {
        // A new state must be described before anything can be tried there, so the robot gets its
        // next action only in onState(). The 1 sent for the first state asks for the room's own
        // lists as well.
        send(fd, Message(kDescribe).u32(to == 0 ? 1 : 0));
        return;
    }
    assign(fd);
}

// Fills in a new state from its description, decides which of its actions are worth trying and
// sends the robot on. The reads must follow the order in which the process writes.
void Coordinator::onState(int fd, Message& m) {
    Process& p = processes_[fd];
    uint32_t id = p.state;
    if (id >= work_.size()) return;
    StateWork& w = work_[id];
    StateGraph::State& s = graph.states[id];
    s.frames = m.texts();
    auto slots = m.texts();
    for (size_t i = 0; i < s.slots.size() && i < slots.size(); ++i) s.slots[i] = slots[i];
    auto names = m.texts();
    bool defused = false;
    // All the names come first and then the values in the same order, so each pass takes one
    // value.
    for (auto& name : names) {
        int32_t v = m.i32();
        s.flags.push_back({graph.flagId(name), v});
        if (name == "Bomb_isCleared" && v == 1) defused = true;
    }
    std::sort(s.flags.begin(), s.flags.end());
    s.countdown = m.u32() != 0;
    std::string currentFrame = m.text(), storedItems = m.text();
    std::vector<std::string> unsaved = m.texts();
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
    for (uint32_t i = 0, n = m.u32(); i < n; ++i) w.actions.push_back(Action::read(m));
    for (uint32_t i = 0, n = m.u32(); i < n; ++i) {
        uint32_t k = graph.flagId(m.text());
        w.ints.push_back({k, m.i32()});
    }
    for (uint32_t i = 0, n = m.u32(); i < n; ++i) {
        std::string k = m.text();
        w.texts.push_back({k, m.text()});
    }
    if (m.u32()) {
        graph.hotspots = m.texts();
        graph.frames = m.texts();
        for (auto& panel : m.texts()) {
            // Split at the first bar: "a|b" gives "a" and "b", and without a bar the second part
            // is empty.
            size_t bar = panel.find('|');
            graph.panels.push_back({panel.substr(0, bar), bar == std::string::npos ? "" : panel.substr(bar + 1)});
        }
        graph.items = m.texts();
    }
    std::string store;
    // Writes the store as "name=value;" pairs and hashes that. States with equal hashes are taken
    // to restart alike, so equal stores must list their entries in the same order.
    for (auto& [k, v] : w.ints) store += graph.flagName(k) + '=' + std::to_string(v) + ';';
    for (auto& [k, v] : w.texts) store += k + '=' + v + ';';
    w.store = RoomState::hashOf(store);
    std::string joined;
    for (size_t i = 0; i < s.slots.size(); ++i) joined += (i ? "," : "") + s.slots[i];
    // Fresh memory means that the store alone gives back this state: no countdown, no defused
    // bomb, nothing unsaved, the same items and exactly one frame, the saved one. Slots A, B and
    // an empty third join as "A,B,", which must equal the stored text.
    w.memoryDiffers = s.countdown || defused || !unsaved.empty() || joined != storedItems ||
                      s.frames.size() != 1 || frameName(s.frames[0]) != currentFrame;
    // Set before decideRestart() and assign(), since restarted() passes over states without it and
    // assign() would send the robot away.
    w.described = true;

    for (uint32_t i = 0; i < w.actions.size(); ++i) {
        const Action& a = w.actions[i];
        if (a.kind == ActionKind::Tap) graph.offeredHotspots.insert(a.target);
        bool skip = false;
        if (a.kind == ActionKind::Restart) {
            skip = true;  // queued below when the reduction asks for it
        } else if (a.explosion) {
            // One explosion is tried for each kind of action in the whole room; later ones are
            // skipped and counted.
            bool& tried = explosionTried_[int(a.kind)];
            if (tried) {
                skip = true;
                ++r_.explosionsSkipped;
            }
            tried = true;
        }
        addTry(id, i, "", skip);
    }
    // Comes after all tries are in place, because the restart is looked up among them.
    decideRestart(id);

    // A snapshot where a progress begins, and where a state of it cannot be
    // walked to from the snapshots it has.
    if (!reachableFromSnapshot(id)) {
        // The robot goes on with assign() below while its copy stays behind. Both counters go down
        // again when the copy says hello.
        ++snapshotting_;
        ++progress_[w.progress].snapshotsComing;
        send(fd, Message(kSnapshot).u32(id));
    }
    assign(fd);
}

// Tells whether a route may use an edge. Restarts need another process, explosions are not
// repeated, edges without a try cannot be sent again, and unsteady ones do not lead where they
// should.
bool Coordinator::inProgress(uint32_t e, uint32_t progress) const {
    const StateGraph::Edge& edge = graph.edges[e];
    if (edge.to >= work_.size() || work_[edge.to].progress != progress || edgeTry_[e] == kNone || unsteadyEdge_[e])
        return false;
    const StateWork& from = work_[edge.from];
    const Action& a = from.actions[from.tries[edgeTry_[e]].action];
    return a.kind != ActionKind::Restart && !a.explosion;
}

bool Coordinator::reachableFromSnapshot(uint32_t state) {
    uint32_t progress = work_[state].progress;
    // A state counts as seen when its stamp equals the current number, so the marks need no
    // clearing between searches. New states start at 0, which the number, raised first, has
    // already passed.
    stamp_.resize(work_.size(), 0);
    ++stampNow_;
    std::vector<uint32_t> todo = progress_[progress].snapshots;
    for (uint32_t s : todo) stamp_[s] = stampNow_;
    while (!todo.empty()) {
        uint32_t at = todo.back();
        todo.pop_back();
        if (at == state) return true;
        for (uint32_t e : work_[at].out) {
            uint32_t to = graph.edges[e].to;
            if (inProgress(e, progress) && stamp_[to] != stampNow_) {
                stamp_[to] = stampNow_;
                todo.push_back(to);
            }
        }
    }
    return false;
}

// The nearest state of the same progress with an untried action, by known
// steps from `from` (which counts too); the steps there go into `route`.
bool Coordinator::findWork(uint32_t from, std::deque<uint32_t>* route) {
    // The search goes breadth first, so the route has the fewest steps. `via` keeps the edge by
    // which each state was first reached.
    uint32_t progress = work_[from].progress;
    if (progress_[progress].untried == 0) return false;
    stamp_.resize(work_.size(), 0);
    ++stampNow_;
    std::unordered_map<uint32_t, uint32_t> via;
    std::deque<uint32_t> todo{from};
    stamp_[from] = stampNow_;
    while (!todo.empty()) {
        uint32_t at = todo.front();
        todo.pop_front();
        const StateWork& w = work_[at];
        bool hasWork = false;
        for (size_t i = w.firstUntried; i < w.tries.size() && !hasWork; ++i)
            hasWork = w.tries[i].status == Status::Untried;
        if (hasWork) {
            // Walks back from the goal and puts each edge in front. If edge 10 leads from 3 to 5
            // and edge 14 from 5 to 8, the route from 3 to 8 becomes 10, 14. Without a route only
            // the answer is wanted.
            if (route)
                for (uint32_t s = at; s != from; s = graph.edges[via[s]].from) route->push_front(via[s]);
            return true;
        }
        for (uint32_t e : w.out) {
            uint32_t to = graph.edges[e].to;
            if (inProgress(e, progress) && stamp_[to] != stampNow_) {
                stamp_[to] = stampNow_;
                via[to] = e;
                todo.push_back(to);
            }
        }
    }
    return false;
}

// The robot's next action: an untried one of its state, else the next
// step towards the nearest untried one; with none left it goes.
void Coordinator::assign(int fd) {
    Process& p = processes_[fd];
    if (p.state == kNone || !work_[p.state].described) return leave(fd);
    StateWork& w = work_[p.state];
    if (p.route.empty()) {
        while (w.firstUntried < w.tries.size() && w.tries[w.firstUntried].status != Status::Untried) ++w.firstUntried;
        if (w.firstUntried < w.tries.size()) {
            uint32_t i = uint32_t(w.firstUntried);
            Try& t = w.tries[i];
            // Claimed before sending, so that another robot standing in the same state takes a
            // different action.
            t.status = Status::Claimed;
            --progress_[w.progress].untried;
            ++progress_[w.progress].inFlight;
            uint32_t ticket = uint32_t(tickets_.size());
            // A first try: expect stays kNone because its goal is unknown, and the last field
            // tells onResult() and closed() to lower inFlight.
            tickets_.push_back({p.state, i, kNone, false, true});
            p.ticket = ticket;
            Message m(kTry);
            m.u32(ticket);
            w.actions[t.action].write(m);
            m.text(t.item);
            return send(fd, m);
        }
        if (!findWork(p.state, &p.route)) return leave(fd);
    }
    uint32_t e = p.route.front();
    const StateGraph::Edge& edge = graph.edges[e];
    // A route that does not start here is dropped. The second call has an empty route and finds a
    // new one from this state, so it does not repeat.
    if (edge.from != p.state) {
        p.route.clear();
        return assign(fd);
    }
    const Try& t = w.tries[edgeTry_[e]];
    uint32_t ticket = uint32_t(tickets_.size());
    // A walk along a known edge: expect lets onResult() check the arrival, and inFlight is not
    // touched. The edge has a try, as inProgress() let it into the route.
    tickets_.push_back({p.state, edgeTry_[e], edge.to, false});
    p.ticket = ticket;
    Message m(kTry);
    m.u32(ticket);
    w.actions[t.action].write(m);
    m.text(t.item);
    send(fd, m);
}

void Coordinator::standsNoMore(uint32_t state) {
    Progress& g = progress_[work_[state].progress];
    // With the last robot gone, any untried work left there needs a new one, so balance() is told
    // to look.
    if (--g.robots == 0) wanting_.insert(work_[state].progress);
    retireIfDone(work_[state].progress);
}

// A progress with nothing left to try and nothing under way needs its
// snapshots no more: new work there can only come with a robot that
// arrives at a new state of it, and leaves its own snapshot if it must.
void Coordinator::retireIfDone(uint32_t progress) {
    Progress& g = progress_[progress];
    if (g.untried > 0 || g.robots > 0 || g.inFlight > 0 || g.spawning || g.snapshotsComing > 0) return;
    for (uint32_t s : g.snapshots) {
        auto it = snapshotFd_.find(s);
        if (it == snapshotFd_.end()) continue;
        int fd = it->second;
        snapshotFd_.erase(it);
        send(fd, Message(kExit));
        forget(fd);
    }
    g.snapshots.clear();
}

// The process must be counted in robots_ already; a fresh one has to be turned into a robot before
// it comes here.
void Coordinator::leave(int fd) {
    Process& p = processes_[fd];
    if (p.state != kNone) standsNoMore(p.state);
    --robots_;
    send(fd, Message(kExit));
    forget(fd);
}

// Keeps `jobs` processes at work: restarts first, then robots forked from
// the snapshots of progresses that have untried actions and no robot.
void Coordinator::balance() {
    // Only robots and starting processes count against jobs_; snapshots merely wait. Restarts need
    // the template, so none is sent once it has gone.
    while (robots_ + starting_ < jobs_ && !restarts_.empty() && template_ >= 0) {
        uint32_t s = restarts_.front();
        restarts_.pop_front();
        StateWork& w = work_[s];
        uint32_t tryIndex = kNone;
        for (uint32_t i = 0; i < w.tries.size(); ++i)
            if (w.actions[w.tries[i].action].kind == ActionKind::Restart) tryIndex = i;
        uint32_t ticket = uint32_t(tickets_.size());
        // Neither a walk nor counted in inFlight: queueRestart() has already claimed the try.
        tickets_.push_back({s, tryIndex, kNone, false});
        Message m(kRestart);
        // Sends the whole store of the state, from which the fresh process starts the room again.
        m.u32(ticket).u32(uint32_t(w.ints.size()));
        for (auto& [k, v] : w.ints) m.text(graph.flagName(k)).i32(v);
        m.u32(uint32_t(w.texts.size()));
        for (auto& [k, v] : w.texts) m.text(k).text(v);
        ++starting_;
        ++r_.restartsRun;
        send(template_, m);
    }
    for (auto it = wanting_.begin(); it != wanting_.end() && robots_ + starting_ < jobs_;) {
        Progress& pr = progress_[*it];
        // A progress with a robot in it or on the way needs no second one. It is put back on the
        // list when its last robot leaves.
        if (pr.untried == 0 || pr.robots > 0 || pr.spawning) {
            it = wanting_.erase(it);
            continue;
        }
        if (pr.snapshotsComing > 0) {  // a snapshot is on the way
            ++it;
            continue;
        }
        uint32_t from = kNone;
        for (uint32_t snap : pr.snapshots)
            if (findWork(snap, nullptr)) {
                from = snap;
                break;
            }
        if (from == kNone) {
            // Work that no snapshot can walk to: reported, not tried.
            for (uint32_t st : pr.states)
                for (uint32_t i = 0; i < work_[st].tries.size(); ++i)
                    if (work_[st].tries[i].status == Status::Untried) {
                        work_[st].tries[i].status = Status::Done;
                        // Listed among the crashes, so the room does not pass with work left
                        // untried.
                        Finding f;
                        f.what = "out of reach of every process: " + label(st, i) + " in state " + std::to_string(st);

                        r_.crashes.push_back(std::move(f));
                    }
            // All its tries are closed now. With the count left above zero, retireIfDone() would
            // keep the snapshots.
            pr.untried = 0;
            retireIfDone(*it);
            it = wanting_.erase(it);
            continue;
        }
        // Both marks are set before sending, since a failed send runs closed(), which takes them
        // back. Otherwise onHello() does so when the robot reports.
        pr.spawning = true;
        ++starting_;
        send(snapshotFd_.at(from), Message(kSpawn).u32(from));
        it = wanting_.erase(it);
    }
}


}  // namespace hk::check
