/*
 * Takes the player back to the title for a controller that passes itself and its loading overlay;
 * the steps run at once except the scene load, which a routine delays.
 */
#include "screens/LeaveForTitle.h"

#include "engine/Engine.h"
#include "engine/Messages.h"
#include "presentation/SoundManager.h"
#include "screens/Singleton.h"

namespace hk {

void LeaveForTitle(engine::Component& controller, engine::Object& nowloading) {
    nowloading.setActive(true);
    SoundManager::PlaySound("Button");
    engine::Object* ads = controller.engine().scene().findByName("AdManager");
    engine::send(ads, "SetDisableInterstital2");
    engine::send(ads, "ShowInterstitial");
    controller.startRoutine(Singleton::LoadLevelWithDelay("title"), "LoadLevelWithDelay");
}

}  // namespace hk
