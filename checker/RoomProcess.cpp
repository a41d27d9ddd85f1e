#include "checker/RoomProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "checker/ActionFinder.h"
#include "checker/ActionRunner.h"
#include "checker/Inbox.h"
#include "checker/Message.h"
#include "checker/PanelEntry.h"
#include "checker/PlayObserver.h"
#include "checker/Protocol.h"
#include "checker/RoomState.h"
#include "checker/RoomView.h"
#include "checker/Socket.h"
#include "checker/StoreContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "hints/HintFacts.h"
#include "hints/HintManager.h"
#include "inventory/ItemManager.h"
#include "panels/Panel.h"
#include "state/Settings.h"

namespace hk::check {

namespace {

constexpr int kNicer = 5;  // the game processes' niceness above the coordinator's

// This process's part of the check; fork copies it with the rest.
struct Game {
    const CheckOptions* options = nullptr;
    std::string socket;
    std::unique_ptr<engine::Engine> engine;
    std::optional<engine::Engine::PreparedScene> prepared;  // the template's built room
    std::unique_ptr<PlayObserver> observer;
    std::unique_ptr<ActionRunner> runner;
    int fd = -1;  // the connection to the coordinator
    Inbox inbox;
    std::optional<RoomState> state;  // the state the last action led to
    std::set<std::string> unsaved;   // flags that differed from the store then
    // What this process (or the one it was forked from) has told already:
    // the coordinator keeps it, so it is told once.
    std::set<std::string> toldReads, toldWrites;
    std::set<uint64_t> toldFlagNames;
};
Game g;

// After a fork, in the child: a connection of its own.
void connectAs(Role role, uint32_t id) {
    if (g.fd >= 0) ::close(g.fd);
    g.inbox = {};
    g.fd = Socket::connect(g.socket);
    if (g.fd < 0 || !Message(kHello).u32(role).u32(id).send(g.fd)) ::_exit(3);
}

void listen() {
    g.observer->reads.clear();
    g.observer->writes.clear();
    g.observer->asked.clear();
    g.observer->errors.clear();
}

// Only what the coordinator has not heard yet.
std::vector<std::string> news(const std::set<std::string>& now, std::set<std::string>& told) {
    std::vector<std::string> out;
    for (auto& k : now)
        if (told.insert(k).second) out.push_back(k);
    return out;
}

void capture() {
    g.state.reset();
    if (!g.runner->inRoom()) return;
    PlayObserver::Quiet q(*g.observer);
    std::set<std::string> suspects = g.unsaved;
    suspects.insert(g.observer->writes.begin(), g.observer->writes.end());
    g.state = RoomState::capture(g.runner->view(), suspects);
    g.unsaved.clear();
    for (auto& u : g.state->unsaved) g.unsaved.insert(u.substr(0, u.find('=')));
}

// What one step did, as the coordinator hears it: where it led and, of what
// the room read and wrote, only what it has not heard yet.
struct Step {
    RoomState::Hash state{0, 0}, progress{0, 0};
    std::string scene;
    Outcome out;
    std::vector<std::string> reads, writes, asked, errors;
};

Step stepDone(Outcome out) {
    Step s;
    if (g.state) {
        s.state = g.state->hash;
        s.progress = g.state->progress;
    }
    s.scene = g.engine->sceneName();
    s.out = std::move(out);
    s.reads = news(g.observer->reads, g.toldReads);
    s.writes = news(g.observer->writes, g.toldWrites);
    s.asked = {g.observer->asked.begin(), g.observer->asked.end()};
    s.errors = g.observer->errors;
    return s;
}

void writeStep(Message& m, const Step& s) {
    m.u64(s.state.first).u64(s.state.second).u64(s.progress.first).u64(s.progress.second).text(s.scene);
    const Outcome& out = s.out;
    m.u32(uint32_t(out.taps)).texts(out.script).texts(s.reads).texts(s.writes).texts(s.asked).texts(s.errors);
    m.text(out.blocked).u32(out.restless ? 1 : 0).texts(out.selected);
    m.u32(uint32_t(out.moments.size()));
    for (const QuitMoment& q : out.moments) {
        m.texts(q.script).u32(uint32_t(q.taps)).text(q.during).u64(q.storeHash.first).u64(q.storeHash.second);
        StoreContent::fromBytes(q.store).write(m);
    }
}

// The steps, then a step home that led elsewhere (its place in the list of
// steps home, or none), then where the process stands now.
void sendResult(uint32_t ticket, ResultKind kind, uint32_t walked, const std::vector<Step>& steps,
                uint32_t diverged = 0xffffffff, const Step* divergence = nullptr) {
    Message m(kResult);
    m.u32(ticket).u32(kind).u32(walked).u32(uint32_t(steps.size()));
    for (const Step& s : steps) writeStep(m, s);
    m.u32(diverged);
    if (divergence) writeStep(m, *divergence);
    RoomState::Hash state{0, 0}, progress{0, 0};
    if (g.state) {
        state = g.state->hash;
        progress = g.state->progress;
    }
    m.u64(state.first).u64(state.second).u64(progress.first).u64(progress.second).text(g.engine->sceneName());
    if (!m.send(g.fd)) ::_exit(3);
}

void inventory(Message& m, RoomView& view) {
    std::vector<std::string> hotspots, frames, panels, items;
    if (engine::Object* tree = view.frameTree())
        for (engine::Object* o : subtree(*tree)) {
            if (o->get<engine::TapArea>() && !ActionFinder::isPanelButton(*o)) hotspots.push_back(o->path());
            for (auto& c : o->components())
                if (auto* p = dynamic_cast<Panel*>(c.get())) panels.push_back(o->path() + "|" + p->ClearedKey());
        }
    // Selector frames forward at once: never shown, and not missed.
    for (engine::Object* f : view.allFrames())
        if (!RoomView::isSelector(*f)) frames.push_back(f->path());
    for (auto& [name, data] : ItemManager::items) items.push_back(name);
    m.texts(hotspots).texts(frames).texts(panels).texts(items);
    // What the hints' pages state.
    std::vector<const engine::Object*> hints;
    if (HintManager* manager = view.hints(); manager && manager->Hints)
        for (auto& h : manager->Hints->children())
            if (h->get<HintFacts>()) hints.push_back(h.get());
    m.u32(uint32_t(hints.size()));
    for (const engine::Object* h : hints) {
        const auto& facts = h->get<HintFacts>()->facts;
        m.text(h->name()).u32(uint32_t(facts.size()));
        for (const clsHintFact& f : facts) m.u32(uint32_t(f.page)).text(f.says).text(f.key).i32(f.v);
    }
}

std::vector<Action> sendState(bool withInventory) {
    PlayObserver::Quiet q(*g.observer);
    RoomView& view = g.runner->view();
    if (!g.state) ::_exit(3);  // a state is described only after it was reported
    const RoomState& s = *g.state;
    Message m(kState);
    m.texts(s.frames).texts({s.slots.begin(), s.slots.end()});
    const FlagMap::Values& flags = Settings::data.values();
    std::string joined;
    for (auto& [k, v] : flags) joined += k + ';';
    uint64_t names = RoomState::hashOf(joined).first;
    m.u64(names);
    if (g.toldFlagNames.insert(names).second) {
        std::vector<std::string> keys;
        for (auto& [k, v] : flags) keys.push_back(k);
        m.u32(1).texts(keys);
    } else {
        m.u32(0);
    }
    m.u32(uint32_t(flags.size()));
    for (auto& [k, v] : flags) m.i32(v);
    m.u32(s.countdown ? 1 : 0).u32(s.freshMemory() ? 1 : 0).u64(s.memory).u64(view.picture());
    HintManager* hints = view.hints();
    if (hints && view.hintOffered()) {
        try {
            clsHintData row = hints->GetKeyData();
            bool last = !hints->HintDatas.empty() && row.id == hints->HintDatas.back().id;
            m.u32(1).text(row.id).text(row.key).i32(row.v).u32(last ? 1 : 0).text("");
        } catch (const std::exception& e) {
            m.u32(1).text("").text("").i32(0).u32(0).text(e.what());
        }
    } else {
        m.u32(0);
    }
    std::vector<std::string> panels, solved;
    for (Panel* p : view.panelsInView()) (PanelEntry::solved(*p) ? solved : panels).push_back(p->object().path());
    m.texts(panels).texts(solved);
    std::vector<Action> actions = ActionFinder::find(view);
    m.u32(uint32_t(actions.size()));
    for (const Action& a : actions) a.write(m);
    // The store, as what differs from the flags: what a restart reads.
    StoreContent store = StoreContent::of(g.engine->store());
    RoomState::Hash storeHash = store.hash();
    m.u64(storeHash.first).u64(storeHash.second);
    std::vector<std::pair<std::string, int32_t>> differing;
    std::set<std::string> stored;
    for (auto& [k, v] : store.ints) {
        stored.insert(k);
        auto it = flags.find(k);
        if (it == flags.end() || it->second != v) differing.emplace_back(k, v);
    }
    std::vector<std::string> absent;
    for (auto& [k, v] : flags)
        if (!stored.count(k)) absent.push_back(k);
    m.u32(uint32_t(differing.size()));
    for (auto& [k, v] : differing) m.text(k).i32(v);
    m.texts(absent);
    m.u32(uint32_t(store.texts.size()));
    for (auto& [k, v] : store.texts) m.text(k).text(v);
    m.u32(withInventory ? 1 : 0);
    if (withInventory) inventory(m, view);
    if (!m.send(g.fd)) ::_exit(3);
    return actions;
}

// Declared ahead because robot and snapshot each call the other.
[[noreturn]] void snapshot();

// A known step towards the state where the tries are: from a state (by its
// hash), the action that leads one state nearer.
struct StepHome {
    RoomState::Hash from, to;
    Action action;
    std::string item;
};

// Tries actions in turn, and tells the lot: after each, back where they are
// tried (`here`), by itself or by the steps home given, or it stops there.
void tryInTurn(uint32_t ticket, uint32_t walked, RoomState::Hash here,
               const std::vector<std::pair<Action, std::string>>& tries, const std::vector<StepHome>& home) {
    std::map<RoomState::Hash, size_t> homeFrom;
    for (size_t i = 0; i < home.size(); ++i) homeFrom.emplace(home[i].from, i);
    std::vector<Step> tried;
    for (auto& [a, item] : tries) {
        listen();
        Outcome out = g.runner->run(a, item);
        capture();
        tried.push_back(stepDone(std::move(out)));
        bool back = g.state && g.state->hash == here;
        for (size_t steps = 0; !back && g.state && steps < home.size(); ++steps) {
            auto it = homeFrom.find(g.state->hash);
            if (it == homeFrom.end()) break;
            const StepHome& h = home[it->second];
            listen();
            Outcome walk = g.runner->run(h.action, h.item);
            capture();
            if (!g.state || g.state->hash != h.to) {
                Step divergence = stepDone(std::move(walk));
                return sendResult(ticket, kTried, walked, tried, uint32_t(it->second), &divergence);
            }
            back = g.state->hash == here;
        }
        if (!back) break;
    }
    sendResult(ticket, kTried, walked, tried);
}

// Described, a snapshot left if asked, then the state's first actions
// tried at once (the coordinator counts them as given).
void describeAndTry(Message& m) {
    uint32_t id = m.u32();
    bool withInventory = m.u32() != 0, leaveSnapshot = m.u32() != 0;
    uint32_t ticket = m.u32(), count = m.u32();
    std::vector<Action> actions = sendState(withInventory);
    if (leaveSnapshot && ::fork() == 0) {
        connectAs(kRoleSnapshot, id);
        snapshot();
    }
    std::vector<std::pair<Action, std::string>> tries;
    for (const Action& a : actions)
        if (a.kind != ActionKind::Restart && tries.size() < count) tries.push_back({a, ""});
    tryInTurn(ticket, 0, g.state->hash, tries, {});
}

// Walks the known steps, each checked against the state it led to before,
// then tries the actions of the state it came to, one after another for as
// long as each leads back to that state (a tap that changes nothing, or a
// view from which known steps lead back), all told in one message.
void walkAndTry(Message& m) {
    uint32_t ticket = m.u32();
    uint32_t steps = m.u32();
    for (uint32_t i = 0; i < steps; ++i) {
        Action a = Action::read(m);
        std::string item = m.text();
        RoomState::Hash expected;
        expected.first = m.u64();
        expected.second = m.u64();
        listen();
        Outcome out = g.runner->run(a, item);
        capture();
        if (!g.state || g.state->hash != expected) return sendResult(ticket, kDiverged, i, {stepDone(std::move(out))});
    }
    RoomState::Hash here;
    here.first = m.u64();
    here.second = m.u64();
    std::vector<std::pair<Action, std::string>> tries(m.u32());
    for (auto& [a, item] : tries) {
        a = Action::read(m);
        item = m.text();
    }
    std::vector<StepHome> home(m.u32());
    for (StepHome& h : home) {
        h.from.first = m.u64();
        h.from.second = m.u64();
        h.action = Action::read(m);
        h.item = m.text();
        h.to.first = m.u64();
        h.to.second = m.u64();
    }
    tryInTurn(ticket, steps, here, tries, home);
}

// Does what the coordinator asks, in this process's state, until told to
// exit. A new snapshot is a fork that waits; the robot goes on.
[[noreturn]] void robot() {
    for (;;) {
        auto m = g.inbox.wait(g.fd);
        if (!m || m->kind() == kExit) ::_exit(0);
        switch (m->kind()) {
            case kTry: walkAndTry(*m); break;
            case kDescribe: describeAndTry(*m); break;
            default: break;
        }
    }
}

[[noreturn]] void snapshot() {
    for (;;) {
        auto m = g.inbox.wait(g.fd);
        if (!m || m->kind() == kExit) ::_exit(0);
        if (m->kind() != kSpawn) continue;
        uint32_t id = m->u32();
        if (::fork() == 0) {
            connectAs(kRoleRobot, id);
            robot();
        }
    }
}

// In a child of the template: a fresh game process over the given store,
// which then stays as a robot there. It comes in as CONTINUE on the title
// does: the store is loaded, then the room is shown.
[[noreturn]] void fresh(uint32_t ticket, Message& m) {
    connectAs(kRoleFresh, ticket);
    {
        PlayObserver::Quiet q(*g.observer);
        StoreContent::read(m).fill(g.engine->store());
    }
    listen();
    Settings::Load();
    if (!g.engine->showScene(std::move(*g.prepared))) ::_exit(4);
    Outcome out = g.runner->arrive();
    capture();
    sendResult(ticket, kArrived, 0, {stepDone(std::move(out))});
    robot();
}

}  // namespace

void RoomProcess::runTemplate(const CheckOptions& options, const std::string& socket) {
    g.options = &options;
    g.socket = socket;
    // The game processes are batch work, a little nicer than the
    // coordinator: every one of them waits on its answers, so it should have
    // a processor the moment it wakes.
    sched_param batch{};
    sched_setscheduler(0, SCHED_BATCH, &batch);
    errno = 0;
    if (int now = getpriority(PRIO_PROCESS, 0); errno == 0) setpriority(PRIO_PROCESS, 0, now + kNicer);
    std::signal(SIGCHLD, SIG_IGN);  // children are reaped by the system
    engine::Log::setStderr(false);
    g.engine = options.makeEngine();
    g.engine->platform().screenSize = {engine::kDesignWidth, engine::kDesignHeight};
    g.observer = std::make_unique<PlayObserver>();
    g.runner = std::make_unique<ActionRunner>(*g.engine, options.room);
    std::vector<std::string> problems;
    {
        engine::LogCapture log;
        // Some of the process-wide objects keep themselves when they start.
        if (options.start.empty() || g.engine->loadSceneNow(options.start)) {
            g.engine->startPending();
            g.prepared = g.engine->prepareScene(options.room);
        }
        for (auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) problems.push_back(line.text);
    }
    g.fd = Socket::connect(socket);
    if (g.fd < 0) ::_exit(3);
    Message ready(kReady);
    ready.u32(g.prepared ? 1 : 0).texts(problems);
    if (!ready.send(g.fd) || !g.prepared) ::_exit(0);
    for (;;) {
        auto m = g.inbox.wait(g.fd);
        if (!m || m->kind() == kExit) ::_exit(0);
        if (m->kind() != kRestart) continue;
        uint32_t ticket = m->u32();
        if (::fork() == 0) fresh(ticket, *m);
    }
}

}  // namespace hk::check
