/*
 * Forwards taps on a knob button to its parent panel. Init must come first, because until then the
 * number is 0 and a tap would pass for button 0.
 */
#include "panels/InputPanelTsumamiButton.h"

#include "engine/Describe.h"
#include "engine/Messages.h"

namespace hk {

void InputPanelTsumamiButton::describe(engine::ClassInfo<InputPanelTsumamiButton>& c) {
    c.operation("Init", &InputPanelTsumamiButton::Init);
    c.operation("EnableButton", &InputPanelTsumamiButton::EnableButton);
    c.operation("DisableButton", &InputPanelTsumamiButton::DisableButton);
}
HK_COMPONENT(InputPanelTsumamiButton);

void InputPanelTsumamiButton::onTap() {
    if (isPress) return;
    engine::send(parentObject(), "ButtonTapped", no);
}

}  // namespace hk
