/*
 * Runs the game side of the check as a family of forked processes, each with its own copy of the
 * globals in g. The template prepares the room once, then forks a child for a restart request;
 * that child fills the store, shows the room, reports where it landed and goes on as a robot. A
 * robot works through its requests one at a time and can fork a snapshot, which in turn forks
 * robots. An action runs in a fixed order: listen clears the records, the runner acts and rests,
 * and sendResult captures the state that sendState may later describe.
 */
#include "checker/RoomProcess.h"

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

#include "checker/ActionFinder.h"
#include "checker/ActionRunner.h"
#include "checker/Message.h"
#include "checker/PanelEntry.h"
#include "checker/PlayObserver.h"
#include "checker/Protocol.h"
#include "checker/RoomState.h"
#include "checker/RoomView.h"
#include "checker/Socket.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "hints/HintManager.h"
#include "inventory/ItemManager.h"
#include "panels/Panel.h"
#include "state/Settings.h"

namespace hk::check {

namespace {

// This process's part of the check; fork copies it with the rest.
struct Game {
    const CheckOptions* options = nullptr;
    std::string socket;
    std::unique_ptr<engine::Engine> engine;
    std::optional<engine::Engine::PreparedScene> prepared;  // the template's built room
    std::unique_ptr<PlayObserver> observer;
    std::unique_ptr<ActionRunner> runner;
    int fd = -1;  // the connection to the coordinator
    std::optional<RoomState> state;  // the state the last action led to
    // Names only, without the stored value. They are passed to the next capture as suspects, since
    // a flag can stay unsaved through actions that do not write it.
    std::set<std::string> unsaved;   // flags that differed from the store then
};
Game g;

// After a fork, in the child: a connection of its own.
void connectAs(Role role, uint32_t id) {
    // The inherited descriptor is the parent's connection. Closing the child's copy leaves the
    // parent connected and keeps the two from taking each other's messages.
    if (g.fd >= 0) ::close(g.fd);
    g.fd = Socket::connect(g.socket);
    // _exit rather than exit, so that the child does not run exit handlers or flush buffers copied
    // from its parent.
    if (g.fd < 0 || !Message(kHello).u32(role).u32(id).send(g.fd)) ::_exit(3);
}

std::vector<std::string> sorted(const std::set<std::string>& s) { return {s.begin(), s.end()}; }

void listen() {
    g.observer->reads.clear();
    g.observer->writes.clear();
    g.observer->asked.clear();
    g.observer->errors.clear();
}

void sendResult(uint32_t ticket, const Outcome& out) {
    Message m(kResult);
    m.u32(ticket);
    // Both stay zero pairs when the action has led out of the room; the scene name then tells
    // where it went.
    RoomState::Hash state{0, 0}, progress{0, 0};
    std::string scene = g.engine->sceneName();
    g.state.reset();
    if (g.runner->inRoom()) {
        PlayObserver::Quiet q(*g.observer);
        std::set<std::string> suspects = g.unsaved;
        suspects.insert(g.observer->writes.begin(), g.observer->writes.end());
        g.state = RoomState::capture(g.runner->view(), suspects);
        g.unsaved.clear();
        // Cuts an entry at its first '=': "door=0" gives "door".
        for (auto& u : g.state->unsaved) g.unsaved.insert(u.substr(0, u.find('=')));
        state = RoomState::hashOf(g.state->key());
        progress = RoomState::hashOf(g.state->progressKey());
    }
    m.u64(state.first).u64(state.second).u64(progress.first).u64(progress.second).text(scene);
    m.u32(uint32_t(out.taps)).texts(out.script);
    m.texts(sorted(g.observer->reads)).texts(sorted(g.observer->writes)).texts(sorted(g.observer->asked));
    m.texts(g.observer->errors).text(out.blocked).u32(out.restless ? 1 : 0);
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
}

void sendState(bool withInventory) {
    PlayObserver::Quiet q(*g.observer);
    RoomView& view = g.runner->view();
    if (!g.state) ::_exit(3);  // a state is described only after it was reported
    const RoomState& s = *g.state;
    Message m(kState);
    m.texts(s.frames).texts({s.slots.begin(), s.slots.end()});
    std::vector<std::string> names;
    // Names go out first and the values after them in the same map order, so the third number
    // belongs to the third name. The values have no count of their own.
    for (auto& [k, v] : s.flags) names.push_back(k);
    m.texts(names);
    for (auto& [k, v] : s.flags) m.i32(v);
    m.u32(s.countdown ? 1 : 0).text(s.currentFrame).text(s.storedItems).texts(s.unsaved);
    HintManager* hints = view.hints();
    if (hints && view.hintOffered()) {
        try {
            // Fetched before anything of the hint is written, so if it throws, the handler below
            // can still write a whole record: offered, with blank fields and the error text.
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
    // The store goes out in the layout fresh() reads back: a count, then key and value pairs, the
    // numbers before the texts.
    auto ints = g.engine->store().intEntries();
    auto texts = g.engine->store().textEntries();
    m.u32(uint32_t(ints.size()));
    for (auto& [k, v] : ints) m.text(k).i32(v);
    m.u32(uint32_t(texts.size()));
    for (auto& [k, v] : texts) m.text(k).text(v);
    // Tells the reader whether the four inventory lists follow.
    m.u32(withInventory ? 1 : 0);
    if (withInventory) inventory(m, view);
    if (!m.send(g.fd)) ::_exit(3);
}

// Declared ahead because robot and snapshot each call the other.
[[noreturn]] void snapshot();

// Does what the coordinator asks, in this process's state, until told to
// exit. A new snapshot is a fork that waits; the robot goes on.
[[noreturn]] void robot() {
    for (;;) {
        auto m = Message::receive(g.fd);
        if (!m || m->kind() == kExit) ::_exit(0);
        switch (m->kind()) {
            case kTry: {
                uint32_t ticket = m->u32();
                Action a = Action::read(*m);
                std::string item = m->text();
                // Must come before the run: the result lists what the observer holds, and
                // leftovers would be charged to this action.
                listen();
                Outcome out = g.runner->run(a, item);
                {
                    // Resting is the checker's doing, so its reads, writes and errors are kept out
                    // of the result. The state, though, is captured after it.
                    PlayObserver::Quiet q(*g.observer);
                    g.runner->rest();
                }
                sendResult(ticket, out);
                break;
            }
            case kDescribe: sendState(m->u32() != 0); break;
            case kSnapshot: {
                uint32_t id = m->u32();
                pid_t pid = ::fork();
                if (pid == 0) {
                    // The child keeps the copied state and unsaved flags, so a robot forked from
                    // it later can describe its state without acting first.
                    connectAs(kRoleSnapshot, id);
                    snapshot();
                }
                break;
            }
            default: break;
        }
    }
}

[[noreturn]] void snapshot() {
    for (;;) {
        auto m = Message::receive(g.fd);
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
[[noreturn]] void fresh(uint32_t ticket, Message& store) {
    connectAs(kRoleFresh, ticket);
    {
        PlayObserver::Quiet q(*g.observer);
        engine::Store& s = g.engine->store();
        engine::Store::Batch batch(s);
        for (uint32_t i = 0, n = store.u32(); i < n; ++i) {
            // The key is read in a statement of its own. As two arguments of one call, key and
            // value could be read from the message in either order.
            std::string k = store.text();
            s.setInt(k, store.i32());
        }
        for (uint32_t i = 0, n = store.u32(); i < n; ++i) {
            std::string k = store.text();
            s.setText(k, store.text());
        }
    }
    // Recording starts once the store is filled, so the result shows what loading and showing the
    // room touch, not the filling.
    listen();
    Settings::Load();
    Outcome out;
    out.script.push_back("restart");
    out.taps = 1;  // CONTINUE on the title
    // Uses up only this child's copy of the prepared room; the template still holds its own for
    // the next restart.
    if (!g.engine->showScene(std::move(*g.prepared))) ::_exit(4);
    g.runner->settle(out);
    {
        PlayObserver::Quiet q(*g.observer);
        g.runner->rest();
    }
    sendResult(ticket, out);
    robot();
}

}  // namespace

void RoomProcess::runTemplate(const CheckOptions& options, const std::string& socket) {
    g.options = &options;
    g.socket = socket;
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
            // Stays empty if the start scene fails to load. The ready message then carries 0 with
            // the logged errors, and the process ends.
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
        auto m = Message::receive(g.fd);
        if (!m || m->kind() == kExit) ::_exit(0);
        if (m->kind() != kRestart) continue;
        uint32_t ticket = m->u32();
        // fresh never returns, so the child cannot fall back into this loop and answer as a second
        // template.
        if (::fork() == 0) fresh(ticket, *m);
    }
}

}  // namespace hk::check
