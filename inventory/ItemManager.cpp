/*
 * Runs the inventory from class-level state shared by static calls. created() binds the slots and
 * item records to the scene's objects, then LoadData() refills the slots through ShowItem();
 * SaveData() writes the names back in the same comma-separated form. Selection has no variable of
 * its own: a slot counts as selected while its frame object is active in the scene. Item names are
 * the keys throughout, from the child objects' names to the slots and the stored text.
 */
#include "inventory/ItemManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "inventory/ItemData.h"
#include "inventory/ItemDetail.h"
#include "presentation/SoundManager.h"

namespace hk {

engine::Ref<engine::Object> ItemManager::itemDetail;
std::array<SlotData, ItemManager::kSlots> ItemManager::slots;
std::map<std::string, engine::Ref<ItemData>> ItemManager::items;
engine::Ref<engine::Object> ItemManager::objHintManager;
std::string ItemManager::detailItem;
bool ItemManager::built = false;

void ItemManager::describe(engine::ClassInfo<ItemManager>& c) {
    c.operation("ItemTapped", &ItemManager::ItemTapped);
    c.operation("HideItemManager", &ItemManager::HideItemManager);
    c.operation("ShowItemManager", &ItemManager::ShowItemManager);
    c.resetsStatics(&ItemManager::resetStatics);
    c.validates(&ItemManager::validate);
}
HK_COMPONENT(ItemManager);

// Drops the references into the old scene. selectionAsked is not cleared here, so a listener stays
// attached across a reset.
void ItemManager::resetStatics() {
    itemDetail.reset();
    slots = {};
    items.clear();
    objHintManager.reset();
    detailItem.clear();
    built = false;
}

// The layout the inventory expects, checked before play.
void ItemManager::validate(ItemManager& m, engine::Diagnostics& d) {
    engine::Object& o = m.object();
    // Returns null after reporting, so checks that depend on the missing child are skipped while
    // the others still run.
    auto need = [&](const char* path) {
        engine::Object* x = o.find(path);
        if (!x) d.error(o.where(), std::string("the item manager needs a child ") + path);
        return x;
    };
    // The enlarged view is opened through its component; without one the
    // first pickup would have nothing to draw with.
    if (engine::Object* detail = need("ItemDetail"); detail && !detail->get<ItemDetail>())
        d.error(detail->where(), "ItemDetail needs an ItemDetail component");
    if (engine::Object* list = need("Items")) {
        std::map<std::string, engine::Object*> seen;
        for (auto& child : list->children()) {
            auto* item = child->get<ItemData>();
            if (!item) {
                d.error(child->where(), "item " + child->name() + " has no ItemData");
                continue;
            }
            // ShowItem() indexes the slots with this value through at(), which throws outside 0 to
            // 5.
            if (item->idx < 0 || item->idx >= kSlots)
                d.error(child->where(), "item " + child->name() + " has slot index " + std::to_string(item->idx) +
                                            ", not 0 to 5");
            // The comma separates names in the saved text: an item "a,b" would be read back as the
            // two names "a" and "b".
            if (child->name().find(',') != std::string::npos)
                d.error(child->where(), "item names hold no comma: " + child->name());
            // created() keys its map by name, so a second item of the same name would replace the
            // first there. emplace keeps the earlier entry, which lets the message say where that
            // one is.
            auto [it, fresh] = seen.emplace(child->name(), child.get());
            if (!fresh)
                d.error(child->where(), "two items are named " + child->name() + " (the first at " +
                                            it->second->where() + ")");
        }
    }
    if (need("slots")) {
        for (int i = 0; i < kSlots; ++i) {
            std::string slot = "slots/slot" + std::to_string(i);
            engine::Object* s = o.find(slot);
            if (!s) {
                d.error(o.where(), "the item manager needs " + slot);
                continue;
            }
            engine::Object* img = s->child("item_img");
            if (!img || !img->get<engine::Sprite>()) d.error(s->where(), slot + " needs a child item_img with a Sprite");
            if (!s->child("frame")) d.error(s->where(), slot + " needs a child frame");
        }
    }
}

void ItemManager::created() {
    engine::Log::info("ItemManager Start.");
    engine::Object& self = object();
    itemDetail = self.child("ItemDetail")->ref();
    itemDetail->setActive(false);

    items.clear();
    for (auto& child : self.child("Items")->children()) {
        ItemData* data = child->get<ItemData>();
        data->itemName = child->name();
        // Restored items show the picture of the device language at once.
        data->chooseLanguagePicture();
        items[child->name()] = data->ref<ItemData>();
    }

    engine::Object* slotParent = self.child("slots");
    for (int i = 0; i < kSlots; ++i) {
        engine::Object* slot = slotParent->child("slot" + std::to_string(i));
        SlotData s;
        s.sr = slot->child("item_img")->get<engine::Sprite>()->ref<engine::Sprite>();
        s.frame = slot->child("frame")->ref();
        s.sr->setPicture({});
        s.frame->setActive(false);
        slots[i] = std::move(s);
    }
    built = true;
    // Needs both items and slots filled, since each stored name is placed through ShowItem().
    LoadData();
    engine::Object* hint = engine().scene().findByName("HintManager");
    objHintManager = hint ? hint->ref() : engine::Ref<engine::Object>();
}

// The room is gone (another scene is loaded): saves made until the next
// room starts leave the stored "Items" alone. Otherwise the first save of a
// new game, made before the new room's inventory exists, would write the
// old game's slots back.
void ItemManager::destroyed() { built = false; }

bool ItemManager::selected(const SlotData& s) {
    engine::Object* f = s.frame.get();
    return f && f->activeInScene();
}

// The item's own idx picks the slot, so an item already there is replaced, with a warning in the
// log. An unknown name is logged and changes nothing. Nothing is saved here; that is left to the
// caller.
void ItemManager::ShowItem(const std::string& _name) {
    auto it = items.find(_name);
    if (it == items.end() || !it->second) {
        engine::Log::error("ItemManager : ShowItem:" + _name + " is not exists.");
        return;
    }
    ItemData& item = *it->second;
    SlotData& s = slots.at(item.idx);
    if (!s.itemName.empty()) engine::Log::warning(s.itemName + "->" + item.itemName);
    s.itemName = item.itemName;
    s.sr->setPicture(item.sprite);
    s.detailScale = item.detailScale;
}

void ItemManager::HideItem(const std::string& _name) {
    bool matched = false;
    for (SlotData& s : slots) {
        if (s.itemName != _name) continue;
        matched = true;
        s.itemName.clear();
        s.sr->setPicture({});
        // The frame is the selection, so it goes off with the item; otherwise an empty slot would
        // still count as selected.
        s.frame->setActive(false);
    }
    if (!matched) engine::Log::info("ItemManager : HideItem:" + _name + " is not exists.");
}

bool ItemManager::IsSelect(const std::string& _name) {
    // Told before the answer is known, so the listener hears of questions answered false as well.
    if (selectionAsked) selectionAsked(_name);
    for (const SlotData& s : slots)
        if (s.itemName == _name && selected(s)) return true;
    return false;
}

// Null when no slot is selected. The pointer leads into the shared slots, so what it shows changes
// with later ShowItem() and HideItem() calls.
SlotData* ItemManager::GetSelectSlotItem() {
    if (selectionAsked) selectionAsked("");
    for (SlotData& s : slots)
        if (selected(s)) return &s;
    return nullptr;
}

std::string ItemManager::GetSelectItemName() {
    SlotData* s = GetSelectSlotItem();
    return s ? s->itemName : std::string();
}

// Unlike the selection queries, this does not call selectionAsked. An empty name matches the first
// empty slot.
SlotData* ItemManager::GetSlotItem(const std::string& _name) {
    for (SlotData& s : slots)
        if (s.itemName == _name) return &s;
    return nullptr;
}

// A tap toggles. With slot 2 selected, a tap on slot 4 moves the selection there, and a second tap
// on slot 4 leaves none selected. Empty slots ignore taps, without a sound.
void ItemManager::ItemTapped(int32_t idx) {
    SlotData& s = slots.at(idx);
    if (s.itemName.empty()) return;
    SoundManager::PlaySound("ItemSelect");
    if (selected(s)) {
        s.frame->setActive(false);
        return;
    }
    // Clearing every frame first keeps at most one slot selected.
    for (SlotData& other : slots) other.frame->setActive(false);
    s.frame->setActive(true);
}

void ItemManager::openDetail(const SlotData& s) {
    SoundManager::PlaySound("ItemSelect");
    // Set before the view is activated, so that whatever refreshes on activation, as
    // ItemDetailName does, reads the new name.
    detailItem = s.itemName;
    itemDetail->setActive(true);
    itemDetail->get<ItemDetail>()->SetSprite(s.sr->picture, s.detailScale);
}

void ItemManager::ShowDetail() {
    SlotData* s = GetSelectSlotItem();
    if (!s) return;
    if (objHintManager) engine::send(objHintManager, "CloseHint");
    openDetail(*s);
}

// Opens by name, whether or not the slot is selected, and sends no CloseHint.
void ItemManager::ShowDetail(const std::string& _name) {
    if (SlotData* s = GetSlotItem(_name)) openDetail(*s);
}

void ItemManager::CloseDetail() {
    if (itemDetail && itemDetail->activeInScene()) itemDetail->setActive(false);
}

void ItemManager::SaveData() {
    // While no room inventory exists, the stored value is the truth: leave
    // it as it is.
    if (!built) return;
    // Always six names and five commas: with only "key" held, in slot 1, the text is ",key,,,,".
    std::string v = slots[0].itemName;
    for (int i = 1; i < kSlots; ++i) v += "," + slots[i].itemName;
    engine::Engine::current().store().setText("Items", v);
}

// Only the names count, not their position in the text, because ShowItem() places each by its idx.
// Slots are filled but never emptied here; created() has cleared them before.
void ItemManager::LoadData() {
    std::string v = engine::Engine::current().store().getText("Items", ",,,,,");
    size_t start = 0;
    // The equal case admits the empty piece after a final comma: in ",key,,,," the last start is
    // 8, the text's length, where substr still gives an empty string.
    while (start <= v.size()) {
        size_t comma = v.find(',', start);
        std::string piece = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) ShowItem(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void ItemManager::HideItemManager() { object().setActive(false); }
void ItemManager::ShowItemManager() { object().setActive(true); }

}  // namespace hk
