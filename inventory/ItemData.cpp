/*
 * Picks an item's picture by the device language and, when the language changes, passes the new
 * picture on to the item's slot and to the open enlarged view.
 */
#include "inventory/ItemData.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "inventory/ItemDetail.h"
#include "inventory/ItemManager.h"

namespace hk {

void ItemData::describe(engine::ClassInfo<ItemData>& c) {
    c.field("itemName", &ItemData::itemName);
    c.field("sprite", &ItemData::sprite);
    c.field("idx", &ItemData::idx);
    c.field("sprite_en", &ItemData::sprite_en);
    c.field("sprite_ja", &ItemData::sprite_ja);
    c.field("detailScale", &ItemData::detailScale);
}
HK_COMPONENT(ItemData);

void ItemData::started() { chooseLanguagePicture(); }

void ItemData::languageChanged() {
    // The enlarged view stores no item name, only a picture. The old picture is kept to tell below
    // whether the view is showing this item or another one.
    engine::Picture was = sprite;
    chooseLanguagePicture();
    SlotData* slot = ItemManager::GetSlotItem(itemName);
    if (sprite == was || !slot) return;
    slot->sr->setPicture(sprite);
    engine::Object* detail = ItemManager::itemDetail.get();
    ItemDetail* view = detail && detail->activeInScene() ? detail->get<ItemDetail>() : nullptr;
    if (view && view->sr->picture == was) view->SetSprite(sprite, slot->detailScale);
}

void ItemData::chooseLanguagePicture() {
    // With either picture unset, sprite keeps the value it already has.
    if (sprite_en.empty() || sprite_ja.empty()) return;
    sprite = engine().platform().isJapanese() ? sprite_ja : sprite_en;
}

}  // namespace hk
