/*
 * Uses the item only while Waiting holds; any other tap does nothing.
 */
#include "inventory/SetItem.h"

namespace hk {

void SetItem::describe(engine::ClassInfo<SetItem>& c) {
    describeTarget(c, {"soundSet", "spSet!"});
    c.validates(&validateHotspot<SetItem>);
}
HK_COMPONENT(SetItem);

void SetItem::onTap() {
    if (Waiting()) Use();
}

}  // namespace hk
