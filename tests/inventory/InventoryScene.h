#pragma once
// The inventory scene of tests/fixtures/inventory.yaml with a test's own
// room objects added to it, and what the bar shows.

#include <fstream>
#include <sstream>
#include <string>

#include "inventory/ItemManager.h"

namespace hk::test {

inline std::string inventoryScene(const std::string& roomObjects = "") {
    std::ifstream in(HK_TEST_FIXTURES "/inventory.yaml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str() + roomObjects;
}

// The six slots as the "Items" value spells them: "Mirror,,Hammer,,,".
inline std::string slotNames() {
    std::string out;
    for (int i = 0; i < ItemManager::kSlots; ++i) out += (i ? "," : "") + ItemManager::slots[i].itemName;
    return out;
}

}  // namespace hk::test
