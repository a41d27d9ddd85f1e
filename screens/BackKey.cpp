/*
 * Tells a screen controller whether to act on the back key in this frame; all conditions must hold
 * together, and nothing is changed by asking.
 */
#include "screens/BackKey.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "screens/Singleton.h"

namespace hk {

bool BackKeyReleased(const engine::Component& controller) {
    engine::Engine& e = controller.engine();
    auto id = e.platform().id;
    return (id == engine::PlatformId::Android || id == engine::PlatformId::WindowsEditor) &&
           e.backReleasedThisFrame() && controller.object().activeInScene() && !Singleton::changingScene();
}

}  // namespace hk
