/*
 * Takes down the running room as a plain value, then turns that value into text and hashes.
 * capture gathers the view, the flag map and the store; progressKey writes out what is kept, and
 * key adds the stored frame, the views, the tappable marks and the countdown. Because key begins
 * with the progress text, states with equal keys also have equal progress.
 */
#include "checker/RoomState.h"


#include "checker/RoomView.h"
#include "engine/TapArea.h"
#include "panels/InputPanelBomb.h"
#include "panels/InputPanelImage.h"
#include "panels/InputPanelItem.h"
#include "state/Settings.h"

namespace hk::check {

RoomState RoomState::capture(RoomView& view, const std::set<std::string>& suspects) {
    RoomState s;
    engine::Engine& e = view.engine();
    s.scene = e.sceneName();
    for (engine::Object* f : view.activeFrames()) s.frames.push_back(f->path());
    s.slots = view.slots();
    s.flags = Settings::data.values();
    engine::Store& store = e.store();
    s.currentFrame = store.getText("CurrentFrame", "");
    s.storedItems = store.getText("Items", ",,,,,");  // what the inventory reads when none is stored
    s.countdown = view.countdownRunning();
    for (Panel* p : view.panelsInView()) {
        const std::vector<int32_t>* faces = nullptr;
        if (auto* image = dynamic_cast<InputPanelImage*>(p)) faces = &image->button_idx;
        else if (auto* item = dynamic_cast<InputPanelItem*>(p)) faces = &item->button_idx;
        else if (auto* bomb = dynamic_cast<InputPanelBomb*>(p)) faces = &bomb->button_idx;
        if (!faces) continue;
        // Faces 3, 0 and 7 on a panel at path P give "P=3,0,7,". Panels of other kinds add no
        // entry.
        std::string d = p->object().path() + "=";
        for (int32_t f : *faces) d += std::to_string(f) + ",";
        s.dials.push_back(d);
    }
    for (engine::Object* f : view.activeFrames())
        for (engine::Object* o : subtree(*f))
            if (auto* area = o->get<engine::TapArea>()) s.tappable += o->activeInScene() && area->enabled ? '1' : '0';
    // Keeps the two runs apart: "10" then "1" and "1" then "01" would otherwise both read "101".
    s.tappable += '|';
    for (engine::TapArea* b : view.panelButtons())
        if (!b->object().activeInScene()) s.tappable += RoomView::onInPanel(*b) ? '1' : '0';
    // The store against the map: a flag changed without a save is lost on
    // a restart.
    for (const std::string& k : suspects) {
        auto it = s.flags.find(k);
        if (it == s.flags.end() || !Settings::isFlagKey(k)) continue;
        // With 2 in the map, a stored 1 gives "k=1", and a key the store lacks gives "k=(none)",
        // which differs from a stored 0.
        if (!store.hasKey(k)) s.unsaved.push_back(k + "=(none)");
        else if (int32_t v = store.getInt(k); v != it->second) s.unsaved.push_back(k + "=" + std::to_string(v));
    }
    return s;
}

std::string RoomState::progressKey() const {
    std::string k = scene;
    k += '\n';
    for (auto& i : slots) k += i + ',';
    k += '\n';
    for (auto& [name, v] : flags) k += name + '=' + std::to_string(v) + ';';
    k += "\nItems=" + storedItems + "\nunsaved=";
    for (auto& u : unsaved) k += u + ';';
    k += "\ndials=";
    for (auto& d : dials) k += d + ';';
    return k;
}

std::string RoomState::key() const {
    std::string k = progressKey();
    k += "\nCurrentFrame=" + currentFrame + "\n";
    for (auto& f : frames) k += f + ';';
    k += "\n" + tappable;
    k += countdown ? "\ncountdown" : "\n";
    return k;
}

RoomState::Hash RoomState::hashOf(const std::string& k) {
    // Two independent 64-bit FNV-1a runs: equal pairs mean equal keys.
    uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
    for (unsigned char c : k) {
        a = (a ^ c) * 0x100000001b3ull;
        b = (b ^ (c + 0x9e)) * 0x100000001b3ull;
        // Multiplying carries bits only upwards; this feeds the high bits back into the low ones.
        b ^= b >> 29;
    }
    return {a, b};
}

}  // namespace hk::check
