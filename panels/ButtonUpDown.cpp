/*
 * The object's name is the direction, so renaming it changes the step.
 */
#include "panels/ButtonUpDown.h"

#include "engine/Describe.h"
#include "engine/Messages.h"

namespace hk {

HK_COMPONENT(ButtonUpDown);

void ButtonUpDown::onTap() { engine::send(parentObject(), "UpDownTapped", object().name()); }

}  // namespace hk
