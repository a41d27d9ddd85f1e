/*
 * A tap goes to the panel; InitButton on activation clears a press left unfinished.
 */
#include "panels/ButtonStop.h"

namespace hk {

void ButtonStop::describe(engine::ClassInfo<ButtonStop>& c) {
    describePress(c);
    describePressedByPanel(c);
}
HK_COMPONENT(ButtonStop);

void ButtonStop::becameActive() { InitButton(); }

void ButtonStop::onTap() { TapToPanel("ButtonStopTapped"); }

}  // namespace hk
