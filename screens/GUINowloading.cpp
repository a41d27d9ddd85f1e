/*
 * Registers a component that has no fields or operations of its own.
 */
#include "screens/GUINowloading.h"

#include "engine/Describe.h"

namespace hk {

HK_COMPONENT(GUINowloading);

}  // namespace hk
