/*
 * Adds to the inherited mover only what a push records: one flag, set and saved at once.
 */
#include "room/PushClockRedButton.h"

#include "state/Settings.h"

namespace hk {

void PushClockRedButton::describe(engine::ClassInfo<PushClockRedButton>& c) { describeMover(c); }
HK_COMPONENT(PushClockRedButton);

void PushClockRedButton::Pushed() {
    Settings::data.set("isPushClockButton", 1);
    Settings::Save();
}

}  // namespace hk
