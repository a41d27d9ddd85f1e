#pragma once
// What the room checker sees of a running room: its frames, the inventory,
// the bomb, the hints, and where hit testing lets a press through. Made
// anew whenever the scene may have changed; it only looks, it never acts.

#include <array>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TapArea.h"

namespace hk {
class BombTimer;
class HintManager;
class Panel;
}  // namespace hk

namespace hk::check {

class RoomView {
public:
    explicit RoomView(engine::Engine& e);

    engine::Engine& engine() const { return engine_; }
    engine::Object* frameTree() const { return frames_; }
    const std::vector<engine::Object*>& allFrames() const { return allFrames_; }
    std::vector<engine::Object*> activeFrames() const;
    // The tap areas of a frame's objects, in tree order (found once: the
    // room's objects stay).
    const std::vector<engine::TapArea*>& areasOf(const engine::Object& frame) const;
    // A frame that forwards to another the moment it is shown.
    static bool isSelector(const engine::Object& frame);
    bool inRoom(const engine::Object& o) const { return frames_ && frames_->isAncestorOf(&o); }

    // The inventory: the item in each slot (empty text for none).
    std::array<std::string, 6> slots() const;
    int slotOf(const std::string& item) const;  // the item's own slot, -1 when unknown
    engine::Object* slotObject(int slot) const;
    int selectedSlot() const;                   // -1: none
    bool detailOpen() const;
    engine::Object* detailClose() const;        // the enlarged view's close button

    BombTimer* bomb() const { return bomb_; }
    bool countdownRunning() const;
    bool whiteOutShown() const;
    HintManager* hints() const { return hints_; }
    // Whether the player can ask for a hint now: a button that opens the
    // hint manager (ShowHint) takes a tap, through hit testing.
    bool hintOffered() const;

    // Panels in the active frames, in tree order.
    std::vector<Panel*> panelsInView() const;
    // What the active frames show: every picture, text and turn of an object
    // shown there, as one number (equal pictures, equal numbers). Objects
    // that a timeline poses (a pendulum) count by their pictures only.
    uint64_t picture() const;

    // No routine waits, no tween turns and no explosion fades: what the
    // last tap started is over.
    bool quiet() const;

    // The tap areas of the panels' own buttons, anywhere in the room, in
    // tree order, and whether one would take taps were its frame shown (it
    // and its objects up to the panel are switched on, and it is enabled).
    const std::vector<engine::TapArea*>& panelButtons() const { return buttons_; }
    bool onInPanel(const engine::TapArea& area) const;

    // A point where a press reaches this area through hit testing: its
    // centre when that is free, else another point of it; none when it is
    // covered everywhere.
    std::optional<engine::Vec2> reach(engine::TapArea& area) const;

private:
    engine::Engine& engine_;
    engine::Object* frames_ = nullptr;
    BombTimer* bomb_ = nullptr;
    HintManager* hints_ = nullptr;
    std::vector<engine::TapArea*> buttons_;
    std::unordered_map<const engine::TapArea*, const engine::Object*> buttonPanels_;  // the object holding its panel
    std::vector<engine::TapArea*> hintButtons_;
    std::vector<engine::Object*> allFrames_;
    // The panels and the tap areas under each frame, found once.
    mutable std::unordered_map<const engine::Object*, std::vector<Panel*>> framePanels_;
    mutable std::unordered_map<const engine::Object*, std::vector<engine::TapArea*>> frameAreas_;
};

// Every object of the running scene, or of one object's subtree (itself
// first), depth first in tree order.
std::vector<engine::Object*> allObjects(engine::Scene& scene);
std::vector<engine::Object*> subtree(engine::Object& top);

}  // namespace hk::check
