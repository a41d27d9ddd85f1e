/*
 * Works as a switch: each activation turns on one of two frames, then turns off its own object, so
 * the choice is made afresh next time.
 */
#include "frames/S_frameSelector.h"

#include "engine/Describe.h"
#include "state/Settings.h"

namespace hk {

void S_frameSelector::describe(engine::ClassInfo<S_frameSelector>& c) {
    c.field("frame1", &S_frameSelector::frame1).required();
    c.field("frame2", &S_frameSelector::frame2).required();
}
HK_COMPONENT(S_frameSelector);

void S_frameSelector::becameActive() {
    const auto& chosen = Settings::data.at("issSword") == 1 ? frame2 : frame1;
    chosen->setActive(true);
    object().setActive(false);
}

}  // namespace hk
