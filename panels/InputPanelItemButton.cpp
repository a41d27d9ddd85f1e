/*
 * Passes a tap on a slot to the parent panel, which alone changes the slot.
 */
#include "panels/InputPanelItemButton.h"

#include "engine/Messages.h"

namespace hk {

void InputPanelItemButton::describe(engine::ClassInfo<InputPanelItemButton>& c) { describeFace(c, false); }
HK_COMPONENT(InputPanelItemButton);

void InputPanelItemButton::onTap() { engine::send(parentObject(), "ButtonTapped", no); }

}  // namespace hk
