/*
 * Registers both language names as required fields, so each record must supply the pair.
 */
#include "inventory/ItemName.h"

#include "engine/Describe.h"

namespace hk {

void ItemName::describe(engine::ClassInfo<ItemName>& c) {
    c.field("en", &ItemName::en).required();
    c.field("ja", &ItemName::ja).required();
}
HK_COMPONENT(ItemName);

}  // namespace hk
