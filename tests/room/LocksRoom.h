#pragma once
// The room of tests/fixtures/locks.yaml over the inventory scene, in a new
// process over a new store, with what the lock tests do in it: hold and
// select items, tap a hotspot of N and hear what it played, see which frame
// shows.

#include <memory>
#include <string>
#include <vector>

#include "inventory/ItemData.h"
#include "tests/inventory/InventoryScene.h"
#include "tests/support/Harness.h"

namespace hk::test {

inline const std::string& locksRoom() {
    static const std::string room = fixtureText("locks.yaml");
    return room;
}

class LocksRoom {
public:
    explicit LocksRoom(const std::string& room = locksRoom()) : scene_(inventoryScene(room)) {
        h = std::make_unique<Harness>(persistent());
        h->load(scene_);
    }
    std::unique_ptr<Harness> h;

    void restart() { h->restart(scene_); }

    void give(const std::string& item) { ItemManager::ShowItem(item); }
    bool held(const std::string& item) { return ItemManager::GetSlotItem(item) != nullptr; }
    // Gives the item and selects it.
    void select(const std::string& item) {
        give(item);
        if (!ItemManager::IsSelect(item))
            h->tap("/GUI/ItemManager/slots/slot" + std::to_string(ItemManager::items.at(item)->idx));
    }

    std::vector<std::string> tap(const std::string& hotspot) {
        size_t mark = h->engine().soundsPlayed().size();
        h->tap("/Frames/room/N/" + hotspot);
        return h->soundsSince(mark);
    }
    // The one frame shown, or "" when none is.
    std::string frame() {
        std::string shown;
        for (auto& f : h->obj("/Frames/room").children())
            if (f->activeInScene()) shown += f->name();
        return shown;
    }
    // Back in N, as the player walks there.
    void backToN() {
        for (auto& f : h->obj("/Frames/room").children()) f->setActive(false);
        h->obj("/Frames/room/N").setActive(true);
    }
    bool shown(const std::string& inN) { return h->active("/Frames/room/N/" + inN); }
    // The value saved under the key, -1 when none is.
    int stored(const std::string& key) { return h->store().getInt(key, -1); }

private:
    std::string scene_;
};

}  // namespace hk::test
