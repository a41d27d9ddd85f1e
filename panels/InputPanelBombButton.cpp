/*
 * Passing true registers UpDownTapped, the operation its arrows send to.
 */
#include "panels/InputPanelBombButton.h"

namespace hk {

void InputPanelBombButton::describe(engine::ClassInfo<InputPanelBombButton>& c) { describeFace(c, true); }
HK_COMPONENT(InputPanelBombButton);

}  // namespace hk
