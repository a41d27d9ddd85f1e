/*
 * Moves items between the inventory and the slots, keeping a number per slot instead of a name. A
 * tap changes that number, the slot's face and the inventory together, then tests the answer. The
 * name lookups use the list built in created(), so that must run before the first tap.
 */
#include "panels/InputPanelItem.h"

#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"

namespace hk {

void InputPanelItem::describe(engine::ClassInfo<InputPanelItem>& c) {
    describePanel(c, {.opens = true, .wrongSound = false, .lampsRequired = true});
    describeButtons(c);
    c.field("_items", &InputPanelItem::_items).required();
    c.operation("ButtonTapped", &InputPanelItem::ButtonTapped);
    c.validates(&InputPanelItem::validate);
}
HK_COMPONENT(InputPanelItem);

// Each slot shows "empty" and every accepted item, and its answer is one of
// them.
void InputPanelItem::validate(InputPanelItem& p, engine::Diagnostics& d) {
    checkContract(p, d);
    // The extra face is the empty one: three accepted items need four faces.
    checkButtons(p, d, p._items.size() + 1);
    for (size_t i = 0; i < p._items.size(); ++i)
        if (!p._items[i]) d.error(p.object().where(), p.object().name() + ": item " + std::to_string(i) + " is not set");
    // Answers count items from 1, so with three items 3 is valid and 4 is reported.
    for (size_t i = 0; i < p.buttons.size(); ++i)
        if (size_t(p.buttons[i].ans) > p._items.size())
            d.error(p.object().where(), p.object().name() + ": the answer of slot " + std::to_string(i) +
                                            " names no accepted item");
}

void InputPanelItem::created() {
    CreateButtons();
    items.clear();
    for (const auto& item : _items) items.push_back(item->name());
}

void InputPanelItem::becameActive() {
    ReadCleared();
    ReadPositions();
    ShowLamp();
}

// The result can go straight into a slot, because 0 means both "not accepted" and "empty". The
// second item gives 2; of two equal names the first wins.
int32_t InputPanelItem::GetItemIndex(const std::string& name) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == name) return int32_t(i) + 1;
    return 0;
}

const std::string& InputPanelItem::GetItemName(int32_t p) const { return items.at(size_t(p)); }

void InputPanelItem::ButtonTapped(int32_t no) {
    if (isCleared != 0) {
        Open();
        return;
    }
    // A reference, so assigning k changes the slot's entry in button_idx itself.
    int32_t& k = button_idx.at(size_t(no));
    if (k >= 1) {
        // Back to the inventory, into the item's own slot.
        SoundManager::PlaySound(soundSwitch);
        ItemManager::ShowItem(GetItemName(k - 1));
        k = 0;
        Scr(size_t(no)).SetPanelIndex(0);
    } else {
        std::string name = ItemManager::GetSelectItemName();
        k = GetItemIndex(name);
        if (k >= 1) {
            SoundManager::PlaySound(soundSwitch);
            Scr(size_t(no)).SetPanelIndex(k);
            ItemManager::HideItem(name);
        }
    }
    // Tested after a return as well, since taking an item out can complete an answer that wants
    // the slot empty.
    if (CheckAnswer()) Clear();
}

void InputPanelItem::Clear() { Solve(); }

}  // namespace hk
