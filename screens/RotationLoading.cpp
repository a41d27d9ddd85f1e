#include "screens/RotationLoading.h"

#include "engine/Describe.h"
#include "engine/Engine.h"

namespace hk {

HK_COMPONENT(RotationLoading);

void RotationLoading::started() { startRoutine(LoadTitle(), "LoadTitle"); }

// A fixed step a frame, so the spin speed follows the frame rate.
void RotationLoading::update(float) { object().setLocalRotation(object().localRotation() - 1); }

engine::Routine RotationLoading::LoadTitle() {
    co_await engine::wait(5.0);
    engine().loadScene("title");
}

}  // namespace hk
