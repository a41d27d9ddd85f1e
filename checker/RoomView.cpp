/*
 * Answers questions about a running room by walking its object tree. The constructor finds the
 * frame tree, the bomb, the hints and the buttons once; later calls combine these with live
 * switches such as activeInScene and enabled, so a view stays right while objects are switched on
 * and off, but not when the scene is replaced. Panels and tap areas are looked up per frame on
 * first use and kept, while whether they are active is asked again at each call. The inventory is
 * read from the static members of ItemManager.
 */
#include "checker/RoomView.h"

#include "checker/ActionFinder.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "frames/FrameManager.h"
#include "frames/FrameMoverAuto.h"
#include "frames/FrameSelector.h"
#include "frames/S_frameSelector.h"
#include "frames/TapRelay.h"
#include "frames/TapRelayGUI.h"
#include "hints/HintManager.h"
#include "inventory/ItemData.h"
#include "inventory/ItemManager.h"
#include "panels/BombTimer.h"
#include "panels/Panel.h"
#include "panels/WhiteOut.h"

namespace hk::check {

namespace {

// Walks with its own stack instead of recursion. Children are pushed last to first so that the
// first one is popped next: A with children B and C gives A, B, C, with B's whole subtree ahead of
// C.
std::vector<engine::Object*> depthFirst(std::vector<engine::Object*> stack) {
    std::vector<engine::Object*> out;
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

}  // namespace

std::vector<engine::Object*> allObjects(engine::Scene& scene) {
    std::vector<engine::Object*> stack;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(it->get());
    return depthFirst(std::move(stack));
}

std::vector<engine::Object*> subtree(engine::Object& top) { return depthFirst({&top}); }

RoomView::RoomView(engine::Engine& e) : engine_(e) {
    for (engine::Object* o : allObjects(e.scene())) {
        if (o->isDestroyed()) continue;
        // The first match in tree order wins, for the frame tree as for the bomb and the hints.
        if (!frames_ && o->get<FrameManager>()) frames_ = o;
        if (!bomb_) bomb_ = o->get<BombTimer>();
        if (!hints_) hints_ = o->get<HintManager>();
    }
    for (engine::Object* o : allObjects(e.scene())) {
        auto* area = o->get<engine::TapArea>();
        auto* gui = o->get<TapRelayGUI>();
        auto* relay = o->get<TapRelay>();
        if (area && ((gui && gui->callFunction == "ShowHint") || (relay && relay->callFunction == "ShowHint")))
            hintButtons_.push_back(area);
    }
    if (frames_) allFrames_ = frames_->get<FrameManager>()->frames();
    if (frames_)
        for (engine::Object* o : subtree(*frames_))
            if (auto* area = o->get<engine::TapArea>(); area && ActionFinder::isPanelButton(*o)) {
                buttons_.push_back(area);
                engine::Object* holder = nullptr;
                // Climbs from the button itself to the nearest object that carries a Panel. The
                // holder stays null when there is none, and onInPanel then checks the whole way up
                // to the root.
                for (engine::Object* up = o; up && !holder; up = up->parent())
                    for (auto& c : up->components())
                        if (dynamic_cast<const Panel*>(c.get())) holder = up;
                buttonPanels_[area] = holder;
            }
}

bool RoomView::hintOffered() const {
    for (engine::TapArea* b : hintButtons_)
        if (b->object().activeInScene() && b->enabled && reach(*b)) return true;
    return false;
}

bool RoomView::onInPanel(const engine::TapArea& area) const {
    if (!area.enabled) return false;
    auto it = buttonPanels_.find(&area);
    const engine::Object* holder = it == buttonPanels_.end() ? nullptr : it->second;
    // Looks at each object's own switch rather than activeInScene, and stops at the panel's
    // holder. A frame hidden above the holder therefore does not matter, but a button switched off
    // inside the panel does.
    for (const engine::Object* o = &area.object(); o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        if (o == holder) return true;
    }
    return true;
}

const std::vector<engine::TapArea*>& RoomView::areasOf(const engine::Object& frame) const {
    // A frame without tap areas gets an empty list that is kept as well, so its subtree is not
    // walked again. The returned reference survives later insertions, since an unordered_map does
    // not move its elements.
    auto [it, fresh] = frameAreas_.try_emplace(&frame);
    if (fresh)
        for (engine::Object* o : subtree(const_cast<engine::Object&>(frame)))
            if (auto* area = o->get<engine::TapArea>()) it->second.push_back(area);
    return it->second;
}

std::vector<engine::Object*> RoomView::activeFrames() const {
    std::vector<engine::Object*> out;
    for (engine::Object* f : allFrames())
        if (f->activeInScene()) out.push_back(f);
    return out;
}

bool RoomView::isSelector(const engine::Object& frame) {
    if (frame.get<FrameSelector>() || frame.get<S_frameSelector>()) return true;
    // Looks at direct children only; a FrameMoverAuto deeper down does not make the frame a
    // selector.
    for (auto& child : frame.children())
        if (child->get<FrameMoverAuto>()) return true;
    return false;
}

std::array<std::string, 6> RoomView::slots() const {
    std::array<std::string, 6> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = ItemManager::slots[i].itemName;
    return out;
}

int RoomView::slotOf(const std::string& item) const {
    auto it = ItemManager::items.find(item);
    return it == ItemManager::items.end() || !it->second ? -1 : it->second->idx;
}

engine::Object* RoomView::slotObject(int slot) const {
    if (slot < 0 || slot >= ItemManager::kSlots) return nullptr;
    // The selection frame is a child of the slot's object, so its parent is the slot itself.
    engine::Object* frame = ItemManager::slots[size_t(slot)].frame.get();
    return frame ? frame->parent() : nullptr;
}

int RoomView::selectedSlot() const {
    for (int i = 0; i < ItemManager::kSlots; ++i) {
        engine::Object* frame = ItemManager::slots[size_t(i)].frame.get();
        // A slot counts as selected when its selection frame is shown and it holds an item; a
        // frame shown on an empty slot is passed over.
        if (frame && frame->activeInScene() && !ItemManager::slots[size_t(i)].itemName.empty()) return i;
    }
    return -1;
}

bool RoomView::detailOpen() const {
    engine::Object* detail = ItemManager::itemDetail.get();
    return detail && detail->activeInScene();
}

engine::Object* RoomView::detailClose() const {
    engine::Object* detail = ItemManager::itemDetail.get();
    if (!detail) return nullptr;
    for (engine::Object* o : subtree(*detail))
        if (auto* relay = o->get<TapRelayGUI>(); relay && relay->callFunction == "OnCloseTapped") return o;
    return nullptr;
}

bool RoomView::countdownRunning() const { return bomb_ && !bomb_->paused; }

bool RoomView::whiteOutShown() const {
    if (bomb_ && bomb_->objWhiteOut) return bomb_->objWhiteOut->activeInScene();
    return false;
}

std::vector<Panel*> RoomView::panelsInView() const {
    std::vector<Panel*> out;
    for (engine::Object* frame : activeFrames()) {
        // The list of panels is kept per frame, but isActive is asked each time, because a panel
        // can be switched while its frame stays.
        auto [it, fresh] = framePanels_.try_emplace(frame);
        if (fresh)
            for (engine::Object* o : subtree(*frame))
                for (auto& c : o->components())
                    if (auto* p = dynamic_cast<Panel*>(c.get())) it->second.push_back(p);
        for (Panel* p : it->second)
            if (p->isActive()) out.push_back(p);
    }
    return out;
}

uint64_t RoomView::picture() const {
    // A 64-bit FNV-1a hash over the bytes, so the order of frames and objects is part of the
    // result.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 0x100000001b3ull;
    };
    for (engine::Object* frame : activeFrames())
        for (engine::Object* o : subtree(*frame)) {
            if (!o->activeInScene()) continue;
            auto* sprite = o->get<engine::Sprite>();
            auto* text = o->get<engine::Text>();
            if (!sprite && !text) continue;
            // The path goes in too, so the same picture moving from one object to another changes
            // the number.
            mix(o->path().data(), o->path().size());
            if (sprite) mix(sprite->picture.path.data(), sprite->picture.path.size()), mix(&sprite->color, sizeof sprite->color);
            if (text) mix(text->text.data(), text->text.size());
            if (!o->get<engine::Animation>()) {
                // Tenths of the rotation's unit, so tiny differences in the float do not count:
                // 45.04 becomes 450.4, plus 0.5, cut to 450.
                int32_t turn = int32_t(o->worldRotation() * 10 + 0.5f);
                mix(&turn, sizeof turn);
            }
        }
    return h;
}

bool RoomView::quiet() const {
    return engine_.routines().count() == 0 && !engine_.tweens().any() && !whiteOutShown();
}

// Tries nine points on a three by three grid. One half leads the list, so the centre comes first:
// an area 60 wide is probed at 30, then 10, then 50 from its left edge, in the middle row before
// the others. An area that shows only between these points counts as covered.
std::optional<engine::Vec2> RoomView::reach(engine::TapArea& area) const {
    engine::Rect r = area.worldRect();
    // An area without width or height has no point to press.
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    static constexpr float kAt[] = {0.5f, 1.0f / 6, 5.0f / 6};
    for (float fy : kAt)
        for (float fx : kAt) {
            engine::Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
            if (engine_.hitTest(p) == &area) return p;
        }
    return std::nullopt;
}

}  // namespace hk::check
