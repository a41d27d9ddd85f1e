/*
 * Registers the image dial, leaving its fields to the shared describeFace.
 */
#include "panels/InputPanelImageButton.h"

namespace hk {

void InputPanelImageButton::describe(engine::ClassInfo<InputPanelImageButton>& c) { describeFace(c, true); }
HK_COMPONENT(InputPanelImageButton);

}  // namespace hk
