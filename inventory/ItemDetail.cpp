/*
 * Draws the given picture in the enlarged view, and closes the view by switching its own object
 * off.
 */
#include "inventory/ItemDetail.h"

#include "engine/Describe.h"
#include "engine/Sprite.h"
#include "presentation/SoundManager.h"

namespace hk {

void ItemDetail::describe(engine::ClassInfo<ItemDetail>& c) {
    c.field("sr", &ItemDetail::sr).required();
    c.operation("OnCloseTapped", &ItemDetail::OnCloseTapped);
}
HK_COMPONENT(ItemDetail);

void ItemDetail::SetSprite(const engine::Picture& sp, float scale) {
    sr->setPicture(sp);
    // Set with every picture, so the scale of the item shown before does not carry over.
    sr->object().setLocalScale({scale, scale});
}

void ItemDetail::OnCloseTapped() {
    SoundManager::PlaySound("ItemSelect");
    object().setActive(false);
}

}  // namespace hk
