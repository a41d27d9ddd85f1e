#include "screens/GameManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "presentation/SoundManager.h"
#include "screens/BackKey.h"
#include "screens/Singleton.h"

namespace hk {

void GameManager::describe(engine::ClassInfo<GameManager>& c) {
    c.field("guiCommon", &GameManager::guiCommon).required();
    c.field("nowloading", &GameManager::nowloading).required();
    c.operation("BackToTitle", &GameManager::BackToTitle);
    c.operation("GoToEd", &GameManager::GoToEd);
}
HK_COMPONENT(GameManager);

void GameManager::started() {
    guiCommon->setActive(true);
    nowloading->setActive(false);
    engine::send(engine().scene().findByName("AdManager"), "SetEnableInterstital2");
}

void GameManager::update(float) {
    if (BackKeyReleased(*this)) BackToTitle();
}

void GameManager::BackToTitle() {
    nowloading->setActive(true);
    SoundManager::PlaySound("Button");
    engine::Object* ads = engine().scene().findByName("AdManager");
    engine::send(ads, "SetDisableInterstital2");
    engine::send(ads, "ShowInterstitial");
    startRoutine(Singleton::LoadLevelWithDelay("title"), "LoadLevelWithDelay");
}

void GameManager::GoToEd() {
    engine::Log::info("GotoEd");
    engine().loadScene("ed");
}

}  // namespace hk
