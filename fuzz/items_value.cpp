// The stored "Items" value, restored into the room's inventory: any text
// gives six slots back, and saves as six (five commas).

#include <algorithm>
#include <string>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "inventory/ItemManager.h"

HK_FUZZ_TARGET(items_value, {"fuzz/seeds/items_value"}) {
    engine::Engine& e = hk::fuzz::world();
    if (e.sceneName() != "main") {
        hk::startScene(e, "main");
        e.frame();
    }
    for (auto& slot : hk::ItemManager::slots)
        if (!slot.itemName.empty()) hk::ItemManager::HideItem(slot.itemName);
    e.store().setText("Items", std::string(reinterpret_cast<const char*>(data), size));
    hk::ItemManager::LoadData();
    hk::ItemManager::SaveData();
    std::string saved = e.store().getText("Items");
    if (std::count(saved.begin(), saved.end(), ',') != hk::ItemManager::kSlots - 1) __builtin_trap();
}
