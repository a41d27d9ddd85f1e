/*
 * Keeps a text label in step with ItemManager::detailItem. Activation and a language change
 * refresh it outright, while the per-frame update only compares names and refreshes on a
 * difference.
 */
#include "inventory/ItemDetailName.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "inventory/ItemData.h"
#include "inventory/ItemManager.h"
#include "inventory/ItemName.h"
#include "presentation/RoomFeedback.h"

namespace hk {

void ItemDetailName::describe(engine::ClassInfo<ItemDetailName>& c) { c.field("label", &ItemDetailName::label).required(); }
HK_COMPONENT(ItemDetailName);

void ItemDetailName::becameActive() { refresh(); }

void ItemDetailName::update(float) {
    if (shown_ != ItemManager::detailItem) refresh();
}

void ItemDetailName::languageChanged() { refresh(); }

void ItemDetailName::refresh() {
    // Remembered before the lookup, so a name without a record or an ItemName empties the label
    // once instead of being looked up again each frame.
    shown_ = ItemManager::detailItem;
    std::string text;
    auto it = ItemManager::items.find(shown_);
    if (RoomFeedback::on() && it != ItemManager::items.end() && it->second)
        if (auto* name = it->second->object().get<ItemName>())
            text = engine().platform().isJapanese() ? name->ja : name->en;
    label->setText(text);
}

}  // namespace hk
