/*
 * Sets the room's starting state, then serves two exits: the back key, polled in update(), leaves
 * through LeaveForTitle, while GoToEd loads the scene "ed" without a delay.
 */
#include "screens/GameManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "screens/BackKey.h"
#include "screens/LeaveForTitle.h"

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
    // The object is looked up by its name, so renaming it breaks this link; LeaveForTitle sends
    // the matching disable message.
    engine::send(engine().scene().findByName("AdManager"), "SetEnableInterstital2");
}

void GameManager::update(float) {
    if (BackKeyReleased(*this)) BackToTitle();
}

void GameManager::BackToTitle() {
    LeaveForTitle(*this, *nowloading);
}

void GameManager::GoToEd() {
    engine::Log::info("GotoEd");
    engine().loadScene("ed");
}

}  // namespace hk
