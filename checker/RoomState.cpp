/*
 * Reads a running room into a RoomState and boils it down to hashes. capture fills the fields from
 * the view, the store and the flag map, and writes the same facts into one text whose order
 * matters: what counts as progress comes first and is hashed, then the frames, hotspots, buttons
 * and countdown are added and the whole text is hashed again. freshMemory needs no room: it
 * compares the captured fields with one another. The text lives in a static buffer, so two
 * captures must not run at once in one process.
 */
#include "checker/RoomState.h"

#include <cstring>

#include "checker/RoomView.h"
#include "engine/TapArea.h"
#include "panels/InputPanelBomb.h"
#include "panels/InputPanelImage.h"
#include "panels/InputPanelItem.h"
#include "state/Settings.h"

namespace hk::check {

namespace {

std::string frameName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint64_t fmix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

// The text a state is hashed by, built in one buffer kept between captures.
void append(std::string& k, int32_t v) {
    // Room for the ten digits of 2147483648, the largest magnitude; the sign goes straight into
    // the text.
    char digits[12];
    int n = 0;
    // Negated as unsigned, so that the lowest int32_t gives 2147483648 without signed overflow.
    uint32_t u = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
    do {
        // Digits come out lowest first: 405 is stored as 5, 0, 4 and then copied backwards.
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) k += '-';
    while (n) k += digits[--n];
}

}  // namespace

RoomState RoomState::capture(RoomView& view, const std::set<std::string>& suspects) {
    RoomState s;
    engine::Engine& e = view.engine();
    std::vector<engine::Object*> active = view.activeFrames();
    for (engine::Object* f : active) s.frames.push_back(f->path());
    s.slots = view.slots();
    engine::Store& store = e.store();
    s.currentFrame = store.getText("CurrentFrame", "");
    s.storedItems = store.getText("Items", ",,,,,");  // what the inventory reads when none is stored
    s.countdown = view.countdownRunning();
    const FlagMap::Values& flags = Settings::data.values();
    if (auto it = flags.find("Bomb_isCleared"); it != flags.end()) s.defused = it->second == 1;
    // The store against the map: a flag changed without a save is lost on
    // a restart.
    for (const std::string& k : suspects) {
        auto it = flags.find(k);
        if (it == flags.end() || !Settings::isFlagKey(k)) continue;
        if (!store.hasKey(k)) s.unsaved.push_back(k + "=(none)");
        else if (int32_t v = store.getInt(k); v != it->second) s.unsaved.push_back(k + "=" + std::to_string(v));
    }

    static std::string k;
    k.clear();
    k += e.sceneName();
    k += '\n';
    for (auto& i : s.slots) k += i, k += ',';
    k += '\n';
    for (auto& [name, v] : flags) {
        k += name;
        k += '=';
        append(k, v);
        k += ';';
    }
    k += "\nItems=";
    k += s.storedItems;
    k += "\nunsaved=";
    for (auto& u : s.unsaved) k += u, k += ';';
    k += "\ndials=";
    for (Panel* p : view.panelsInView()) {
        const std::vector<int32_t>* faces = nullptr;
        if (auto* image = dynamic_cast<InputPanelImage*>(p)) faces = &image->button_idx;
        else if (auto* item = dynamic_cast<InputPanelItem*>(p)) faces = &item->button_idx;
        else if (auto* bomb = dynamic_cast<InputPanelBomb*>(p)) faces = &bomb->button_idx;
        if (!faces) continue;
        // A face is compared only where the map holds a flag for that dial; a dial without one
        // never counts as moved.
        for (size_t i = 0; i < faces->size(); ++i) {
            auto it = flags.find(p->NumKey(int32_t(i)));
            if (it != flags.end() && it->second != (*faces)[i]) s.dialsMoved = true;
        }
        k += p->object().path();
        k += '=';
        for (int32_t f : *faces) append(k, f), k += ',';
        k += ';';
    }
    // Taken before the frames and the countdown join the text. An append moved across this line
    // changes which states share a progress.
    s.progress = hashOf(k);
    k += "\nCurrentFrame=";
    k += s.currentFrame;
    k += '\n';
    for (auto& f : s.frames) k += f, k += ';';
    k += '\n';
    for (engine::Object* f : active)
        for (engine::TapArea* area : view.areasOf(*f)) k += area->object().activeInScene() && area->enabled ? '1' : '0';
    k += '|';
    // The memory hash covers the text from here to the end of the button digits, so nothing else
    // may be appended in between.
    size_t buttons = k.size();
    for (engine::TapArea* b : view.panelButtons())
        if (!b->object().activeInScene()) k += view.onInPanel(*b) ? '1' : '0';
    s.memory = hashOf(std::string_view(k).substr(buttons)).first;
    k += s.countdown ? "\ncountdown" : "\n";
    s.hash = hashOf(k);
    return s;
}

bool RoomState::freshMemory() const {
    std::string joined;
    // Joined the way the store keeps the inventory: six slots give five commas, so a lone Key in
    // the first slot reads "Key,,,,,", and six empty slots match the default that capture uses.
    for (size_t i = 0; i < slots.size(); ++i) joined += (i ? "," : "") + slots[i];
    return !countdown && !defused && !dialsMoved && unsaved.empty() && joined == storedItems && frames.size() == 1 &&
           frameName(frames[0]) == currentFrame;
}

RoomState::Hash RoomState::hashOf(std::string_view text) {
    // Eight bytes at a time into two lanes of different mixing.
    uint64_t a = 0x9e3779b97f4a7c15ull ^ text.size(), b = 0x6a09e667f3bcc909ull + text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        a = (a ^ w) * 0x87c37b91114253d5ull;
        a = (a << 31) | (a >> 33);
        b = (b + w) * 0x4cf5ad432745937full;
        b ^= b >> 29;
    }
    // The last 0 to 7 bytes, padded with zeros. The length mixed in at the start tells a text from
    // the same text with zero bytes after it.
    uint64_t w = 0;
    std::memcpy(&w, text.data() + i, text.size() - i);
    a = (a ^ w ^ 0xff) * 0x87c37b91114253d5ull;
    b = (b + w + 0x1f) * 0x4cf5ad432745937full;
    return {fmix(a), fmix(b ^ (a >> 7))};
}

}  // namespace hk::check
