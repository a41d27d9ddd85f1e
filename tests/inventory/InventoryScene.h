#pragma once
// The inventory scene of tests/fixtures/inventory.yaml with a room added to
// it (objects that continue its list), and what the bar shows.

#include <string>

#include "inventory/ItemManager.h"
#include "tests/fixtures/Fixtures.h"

namespace hk::test {

inline std::string inventoryScene(const std::string& roomObjects = "") {
    return fixtureText("inventory.yaml") + roomObjects;
}

// The six slots as the "Items" value spells them: "Mirror,,Hammer,,,".
inline std::string slotNames() {
    std::string out;
    for (int i = 0; i < ItemManager::kSlots; ++i) out += (i ? "," : "") + ItemManager::slots[i].itemName;
    return out;
}

}  // namespace hk::test
