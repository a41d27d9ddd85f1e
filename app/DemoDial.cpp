/*
 * Steps a stored angle, tweens the dial to it and logs once the tween reports DialStopped.
 */
#include "app/DemoDial.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "presentation/SoundManager.h"

namespace hk {

void DemoDial::describe(engine::ClassInfo<DemoDial>& c) {
    c.field("dial", &DemoDial::dial).required();
    c.field("step", &DemoDial::step);
    c.operation("OnSpinClick", &DemoDial::OnSpinClick);
    c.operation("DialStopped", &DemoDial::DialStopped);
}
HK_COMPONENT(DemoDial);

void DemoDial::OnSpinClick() {
    // In C++ the remainder of a negative number is negative, hence the added 360: from 0, a step
    // of 90 gives 270, logged as 90.
    angle_ = ((angle_ - step) % 360 + 360) % 360;
    SoundManager::PlaySound("Button");
    engine().tweens().rotateTo(*dial, {float(angle_), 0.6f, engine::Ease::OutExpo, object().ref(), "DialStopped"});
}

void DemoDial::DialStopped() { engine::Log::info("Demo dial at " + std::to_string((360 - angle_) % 360) + " degrees."); }

}  // namespace hk
