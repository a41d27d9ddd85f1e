/*
 * Carries out one action on the running engine and records it in an Outcome: the taps made, script
 * lines that retell them, and the reason when something blocked it. run turns the action into
 * taps, and tapAt lets the room settle after each one, so the next tap meets the room once its
 * motions are over. An action may leave the room, so inRoom is asked again before the view is used
 * further.
 */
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

void ActionRunner::wait(double seconds, Outcome& out) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "wait %.4g", seconds);
    // No line is written when no time has passed; otherwise four significant digits are kept, so
    // 1.23456 becomes "wait 1.235".
    if (seconds > 0) out.script.push_back(buf);
}

// One frame at the frame rate, then more until quiet. While nothing but
// routines waits (no tween turns, no explosion fades), game time goes on
// to the first routine's wake in one frame: the game runs on game time, so
// this is the same as the frames between, only cheaper.
void ActionRunner::settle(Outcome& out) {
    // Each round runs the room until quiet and then closes an open detail view, whose closing
    // needs another round to settle. Four rounds bound the work if details keep opening.
    for (int round = 0; round < 4; ++round) {
        double start = engine_.time();
        engine_.frame();
        while (inRoom() && !view().quiet() && engine_.time() - start < kMaxSeconds) {
            double dt = engine::kFrameTime;
            // A wake 5 s away is approached in steps of 1 s, while one already due still gives a
            // frame of kFrameTime, so game time moves on and the kMaxSeconds limit can end the
            // loop.
            if (!engine_.tweens().any() && !view().whiteOutShown())
                dt = std::clamp(engine_.routines().nextWake() - engine_.time(), double(engine::kFrameTime), 1.0);
            engine_.frame(float(dt));
        }
        wait(engine_.time() - start, out);
        if (!inRoom()) return;
        RoomView& view = this->view();
        if (!view.quiet()) {
            // The loop above ran out of time with the room still moving; no detail is closed in
            // that state.
            out.restless = true;
            return;
        }
        if (!view.detailOpen()) return;
        engine::Object* close = view.detailClose();
        if (!close || !close->get<engine::TapArea>()) return;
        auto p = view.reach(*close->get<engine::TapArea>());
        if (!p) return;
        // Pressed directly and not through tapAt, which would call settle again from inside
        // itself.
        engine_.press(*p);
        engine_.release(*p);
        ++out.taps;
        out.script.push_back("tap " + close->path());
    }
}

void ActionRunner::tapAt(engine::Vec2 p, const std::string& path, bool centre, Outcome& out) {
    engine_.press(p);
    engine_.release(p);
    ++out.taps;
    // A tap at the centre can be told by path alone. Any other point needs its coordinates, and
    // the path follows as a remark.
    if (centre) {
        out.script.push_back("tap " + path);
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "click %g %g", double(p.x), double(p.y));
        out.script.push_back(std::string(buf) + "  # " + path);
    }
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
    // An item already selected costs no tap and no script line.
    if (view.selectedSlot() == slot) return true;
    return tapObject(view.slotObject(slot), out);
}

void ActionRunner::rest() {
    if (!inRoom()) return;
    // The tap made here is upkeep between actions, so its count and script lines are dropped.
    Outcome scratch;
    if (int slot = view().selectedSlot(); slot >= 0) tapObject(view().slotObject(slot), scratch);
    // Set back after the tap, since settling it lets game time run on.
    if (inRoom() && view().countdownRunning()) view().bomb()->timer = view().bomb()->startTime;
}

Outcome ActionRunner::run(const Action& a, const std::string& item) {
    Outcome out;
    if (!inRoom()) {
        out.blocked = "not in the room";
        return out;
    }
    RoomView& view = this->view();
    switch (a.kind) {
        case ActionKind::Tap: {
            if (!item.empty() && !select(item, out)) return out;
            engine::Object* o = engine_.scene().findPath(a.target);
            // The tap goes to the point stored in the action; the hotspot is looked up just to
            // choose between a tap and a click line.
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
                return out;
            }
            auto entry = a.kind == ActionKind::PanelAnswer  ? PanelEntry::answer(*panel, view)
                         : a.kind == ActionKind::PanelWrong ? PanelEntry::wrong(*panel, view)
                                                            : PanelEntry::open(*panel);
            if (!entry) {
                out.blocked = "no entry for " + a.target;
                return out;
            }
            // The buttons are looked up again after each tap: a tap may
            // change the scene (a panel that opens moves on).
            std::vector<std::string> paths;
            for (auto& step : *entry) paths.push_back(step.button->path());
            // Leaving the room partway ends the entry without marking it blocked; the remaining
            // steps are dropped.
            for (size_t i = 0; i < entry->size() && inRoom(); ++i) {
                if (!(*entry)[i].item.empty() && !select((*entry)[i].item, out)) return out;
                if (!tapObject(engine_.scene().findPath(paths[i]), out)) return out;
            }
            break;
        }
        case ActionKind::Timeout: {
            // Seconds at a time: the countdown counts game time.
            double start = engine_.time();
            while (inRoom() && view.countdownRunning() && engine_.time() - start < 1300) engine_.frame(1.0f);
            wait(engine_.time() - start, out);
            settle(out);
            break;
        }
        case ActionKind::Restart:
            break;  // done by a fresh process
    }
    return out;
}

}  // namespace hk::check
