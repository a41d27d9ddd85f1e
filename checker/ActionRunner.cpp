#include "checker/ActionRunner.h"

#include <algorithm>
#include <cstdio>

#include "checker/PanelEntry.h"
#include "panels/BombTimer.h"
#include "panels/Panel.h"

namespace hk::check {

RoomView& ActionRunner::view() {
    if (!view_) view_.emplace(engine_);
    return *view_;
}

// The frames run since the last line, as a wait the script runs the same
// frames for (a script's wait is frames at 60 a second).
void ActionRunner::flushWait(Outcome& out) {
    if (waited_ <= 0) {
        waited_ = 0;
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "wait %.10g", waited_ / 60.0);
    out.script.push_back(buf);
    waited_ = 0;
}

void ActionRunner::line(Outcome& out, std::string text) {
    flushWait(out);
    out.script.push_back(std::move(text));
}

// A change of the store is a moment to quit at; the store at the end of
// the action is the end state's own, and not kept (finish).
void ActionRunner::watchStore(Outcome& out) {
    uint64_t now = engine_.store().changes();
    if (now == storeChanges_) return;
    storeChanges_ = now;
    QuitMoment m;
    m.script = out.script;
    if (waited_ > 0) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "wait %.10g", waited_ / 60.0);
        m.script.push_back(buf);
    }
    m.taps = out.taps;
    if (inRoom()) {
        std::vector<std::string> running = engine_.routines().waiting();
        for (auto& r : running) m.during += (m.during.empty() ? "" : ", ") + r;
        if (engine_.tweens().any()) m.during += std::string(m.during.empty() ? "" : ", ") + "a turn";
        if (view().whiteOutShown()) m.during += std::string(m.during.empty() ? "" : ", ") + "the white-out";
    }
    m.store = StoreContent::bytesOf(engine_.store());
    m.storeHash = RoomState::hashOf(m.store);
    out.moments.push_back(std::move(m));
}

void ActionRunner::frame(Outcome& out, int sixtieths) {
    engine_.frame(float(sixtieths / 60.0));
    waited_ += sixtieths;
    watchStore(out);
}

// One frame, then more until quiet, each at the frame rate: the script
// that repeats the step runs these very frames.
void ActionRunner::settle(Outcome& out) {
    constexpr int kMaxFrames = int(kMaxSeconds * 60);
    for (int round = 0; round < 4; ++round) {
        int frames = 0;
        frame(out);
        ++frames;
        while (inRoom() && !view().quiet() && frames < kMaxFrames) {
            frame(out);
            ++frames;
        }
        if (!inRoom()) return;
        RoomView& view = this->view();
        if (!view.quiet()) {
            out.restless = true;
            return;
        }
        if (!view.detailOpen()) return;
        engine::Object* close = view.detailClose();
        if (!close || !close->get<engine::TapArea>()) return;
        auto p = view.reach(*close->get<engine::TapArea>());
        if (!p) return;
        engine_.press(*p);
        engine_.release(*p);
        ++out.taps;
        line(out, "tap " + close->path());
        watchStore(out);
    }
}

void ActionRunner::tapAt(engine::Vec2 p, const std::string& path, bool centre, Outcome& out) {
    engine_.press(p);
    engine_.release(p);
    ++out.taps;
    if (centre) {
        line(out, "tap " + path);
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "click %g %g", double(p.x), double(p.y));
        line(out, std::string(buf) + "  # " + path);
    }
    watchStore(out);
    settle(out);
}

bool ActionRunner::tapObject(engine::Object* o, Outcome& out) {
    if (!o || !inRoom()) return false;
    auto* area = o->get<engine::TapArea>();
    if (!area || !o->activeInScene() || !area->enabled) {
        out.blocked = o->path() + " cannot be tapped";
        return false;
    }
    auto p = view().reach(*area);
    if (!p) {
        out.blocked = o->path() + " is covered";
        return false;
    }
    // For an area at 10, 30 sized 20 by 40 the centre is 20, 50; if hit testing reaches another
    // point, because the centre is covered for instance, the script gets a click line.
    engine::Rect r = area->worldRect();
    tapAt(*p, o->path(), *p == engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}, out);
    return true;
}

bool ActionRunner::select(const std::string& item, Outcome& out) {
    RoomView& view = this->view();
    int slot = view.slotOf(item);
    if (slot < 0 || view.slots()[size_t(slot)] != item) {
        out.blocked = item + " is not held";
        return false;
    }
    if (std::find(out.selected.begin(), out.selected.end(), item) == out.selected.end()) out.selected.push_back(item);
    if (view.selectedSlot() == slot) return true;
    return tapObject(view.slotObject(slot), out);
}

// Nothing selected between actions: the selection is not part of a state.
void ActionRunner::rest(Outcome& out) {
    if (!inRoom()) return;
    if (int slot = view().selectedSlot(); slot >= 0) {
        std::string blocked = out.blocked;
        tapObject(view().slotObject(slot), out);
        out.blocked = blocked;
    }
    if (inRoom() && view().countdownRunning()) view().bomb()->timer = view().bomb()->startTime;
}

// The moments whose store is the end's are the end state's restart; of
// equal ones the first is kept.
void ActionRunner::finish(Outcome& out) {
    flushWait(out);
    if (out.moments.empty()) return;
    RoomState::Hash end = RoomState::hashOf(StoreContent::bytesOf(engine_.store()));
    std::vector<QuitMoment> kept;
    for (QuitMoment& m : out.moments) {
        if (m.storeHash == end) continue;
        bool seen = false;
        for (auto& k : kept) seen = seen || k.storeHash == m.storeHash;
        if (!seen) kept.push_back(std::move(m));
    }
    out.moments = std::move(kept);
}

Outcome ActionRunner::run(const Action& a, const std::string& item) {
    Outcome out;
    storeChanges_ = engine_.store().changes();
    waited_ = 0;
    if (!inRoom()) {
        out.blocked = "not in the room";
        return out;
    }
    act(a, item, out);
    rest(out);
    finish(out);
    return out;
}

Outcome ActionRunner::arrive() {
    Outcome out;
    out.script.push_back("restart");
    out.taps = 1;  // CONTINUE on the title
    storeChanges_ = engine_.store().changes();
    waited_ = -1;  // the script's restart runs the first frame itself
    settle(out);
    rest(out);
    finish(out);
    return out;
}

void ActionRunner::act(const Action& a, const std::string& item, Outcome& out) {
    RoomView& view = this->view();
    switch (a.kind) {
        case ActionKind::Tap: {
            if (!item.empty() && !select(item, out)) return;
            engine::Object* o = engine_.scene().findPath(a.target);
            auto* area = o ? o->get<engine::TapArea>() : nullptr;
            engine::Rect r = area ? area->worldRect() : engine::Rect{};
            tapAt(a.at, a.target, a.at == engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}, out);
            break;
        }
        case ActionKind::PanelAnswer:
        case ActionKind::PanelWrong:
        case ActionKind::PanelOpen: {
            engine::Object* o = engine_.scene().findPath(a.target);
            Panel* panel = nullptr;
            if (o)
                for (auto& c : o->components())
                    if (auto* p = dynamic_cast<Panel*>(c.get())) panel = p;
            if (!panel) {
                out.blocked = "no panel at " + a.target;
                return;
            }
            auto entry = a.kind == ActionKind::PanelAnswer  ? PanelEntry::answer(*panel, view)
                         : a.kind == ActionKind::PanelWrong ? PanelEntry::wrong(*panel, view)
                                                            : PanelEntry::open(*panel);
            if (!entry) {
                out.blocked = "no entry for " + a.target;
                return;
            }
            // The buttons are looked up again after each tap: a tap may
            // change the scene (a panel that opens moves on).
            std::vector<std::string> paths;
            for (auto& step : *entry) paths.push_back(step.button->path());
            std::vector<std::string> items;
            for (auto& step : *entry) items.push_back(step.item);
            for (size_t i = 0; i < paths.size() && inRoom(); ++i) {
                if (!items[i].empty() && !select(items[i], out)) return;
                if (!tapObject(engine_.scene().findPath(paths[i]), out)) return;
            }
            break;
        }
        case ActionKind::Timeout: {
            // Seconds at a time: the countdown counts game time.
            int seconds = 0;
            while (inRoom() && view.countdownRunning() && seconds < 1300) {
                frame(out, 60);
                ++seconds;
            }
            settle(out);
            break;
        }
        case ActionKind::Restart:
            break;  // done by a fresh process
    }
}

}  // namespace hk::check
