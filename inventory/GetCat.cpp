/*
 * Registers the shared frame pickup fields and adds none itself.
 */
#include "inventory/GetCat.h"

namespace hk {

void GetCat::describe(engine::ClassInfo<GetCat>& c) { describeFramePickup(c); }
HK_COMPONENT(GetCat);

}  // namespace hk
