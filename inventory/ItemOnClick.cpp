/*
 * Climbs two levels, from the slot past its parent to the manager's object, and sends ItemTapped
 * with idx there.
 */
#include "inventory/ItemOnClick.h"

#include "engine/Describe.h"
#include "engine/Messages.h"

namespace hk {

void ItemOnClick::describe(engine::ClassInfo<ItemOnClick>& c) { c.field("idx", &ItemOnClick::idx); }
HK_COMPONENT(ItemOnClick);

void ItemOnClick::onTap() {
    engine::Object* slots = parentObject();
    engine::send(slots ? slots->parent() : nullptr, "ItemTapped", idx);
}

}  // namespace hk
