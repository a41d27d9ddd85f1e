/*
 * Registers the shared frame pickup fields plus sync, which GetCat omits.
 */
#include "inventory/GetItem.h"

namespace hk {

void GetItem::describe(engine::ClassInfo<GetItem>& c) {
    describeFramePickup(c);
    c.field("sync", &GetItem::sync);
}
HK_COMPONENT(GetItem);

}  // namespace hk
