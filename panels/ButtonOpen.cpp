/*
 * Keeps no state; the parent object must accept the message.
 */
#include "panels/ButtonOpen.h"

#include "engine/Describe.h"
#include "engine/Messages.h"

namespace hk {

HK_COMPONENT(ButtonOpen);

void ButtonOpen::onTap() { engine::send(parentObject(), "Open"); }

}  // namespace hk
