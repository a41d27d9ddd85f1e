#include "ads/GUIAdLoading.h"

#include "engine/Describe.h"

namespace hk {

void GUIAdLoading::describe(engine::ClassInfo<GUIAdLoading>& c) {
    c.field("img", &GUIAdLoading::img);
    c.operation("TimerStart", &GUIAdLoading::TimerStart);
}
HK_COMPONENT(GUIAdLoading);

void GUIAdLoading::started() { object().setActive(false); }

// One degree a frame, so the spin follows the frame rate.
void GUIAdLoading::update(float) {
    if (img) img->setLocalRotation(img->localRotation() - 1);
}

engine::Routine GUIAdLoading::TimerStart() {
    co_await engine::wait(1.0);
    object().setActive(false);
}

}  // namespace hk
