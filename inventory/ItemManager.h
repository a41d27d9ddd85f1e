#pragma once
// The inventory: six slots, each item in its own fixed slot, one slot
// selected at most, and the enlarged view of an item. Class-level state,
// rebuilt each time the room's item manager object is created; the slot
// contents are saved as the text "Items" with every save of the flag store.
//
// Note: ItemManager::ShowItem / HideItem are the inventory's operations; the
// components of the same names that show or hide a picture by flags are the
// classes hk::ShowItem and hk::HideItem (inventory/ShowItem.h, HideItem.h).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Sprite;
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class ItemData;

struct SlotData {
    std::string itemName;             // empty when the slot is empty
    engine::Ref<engine::Sprite> sr;   // the slot's "item_img"
    engine::Ref<engine::Object> frame;  // shown while the slot is selected
    float detailScale = 1.0f;
};

class ItemManager : public engine::Component {
public:
    static constexpr int kSlots = 6;
    static engine::Ref<engine::Object> itemDetail;
    static std::array<SlotData, kSlots> slots;
    static std::map<std::string, engine::Ref<ItemData>> items;
    static engine::Ref<engine::Object> objHintManager;
    static std::string detailItem;  // the item the enlarged view shows now

    static void describe(engine::ClassInfo<ItemManager>& c);
    static void resetStatics();
    static void validate(ItemManager& m, engine::Diagnostics& d);
    void created() override;
    void destroyed() override;

    static void ShowItem(const std::string& _name);
    static void HideItem(const std::string& _name);
    static bool IsSelect(const std::string& _name);
    static std::string GetSelectItemName();
    static SlotData* GetSelectSlotItem();
    static SlotData* GetSlotItem(const std::string& _name);
    static void ShowDetail();
    static void ShowDetail(const std::string& _name);
    static void CloseDetail();
    static void LoadData();
    static void SaveData();

    // Told of every question about the selection: the item asked about by
    // IsSelect, or the empty text for "which item is selected?". The room
    // checker learns from it which selections can change what a tap does.
    static inline std::function<void(const std::string&)> selectionAsked;

    // Reached by name.
    void ItemTapped(int32_t idx);
    void HideItemManager();
    void ShowItemManager();

private:
    static bool selected(const SlotData& s);
    static void openDetail(const SlotData& s);
    static bool built;  // the room's inventory exists now
};

}  // namespace hk
