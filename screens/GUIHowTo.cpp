/*
 * Runs the how-to screen: Show sets the buttons for the mode it is sent, and the click handlers
 * lead either into a new game or back to the title. The back key takes the same path as the back
 * button.
 */
#include "screens/GUIHowTo.h"

#include "engine/Describe.h"
#include "presentation/SoundManager.h"
#include "screens/BackKey.h"
#include "screens/Singleton.h"
#include "state/Settings.h"

namespace hk {

void GUIHowTo::describe(engine::ClassInfo<GUIHowTo>& c) {
    c.field("guiTitle", &GUIHowTo::guiTitle).required();
    c.field("buttonStart", &GUIHowTo::buttonStart).required();
    c.field("buttonBack", &GUIHowTo::buttonBack).required();
    c.field("nowloading", &GUIHowTo::nowloading).required();
    c.operation("Show", &GUIHowTo::Show);
    c.operation("OnStartClick", &GUIHowTo::OnStartClick);
    c.operation("OnBackClick", &GUIHowTo::OnBackClick);
}
HK_COMPONENT(GUIHowTo);

void GUIHowTo::update(float) {
    // False while a scene change is waiting, so after a start the key cannot bring the title back.
    if (BackKeyReleased(*this)) OnBackClick();
}

void GUIHowTo::Show(const std::string& mode) {
    // Any mode but the exact text "BACK" shows the start button, not just "START".
    buttonStart->setActive(mode != "BACK");
    buttonBack->setActive(true);
}

// A new game: the saved one is wiped (the cleared-once mark kept) before the room loads.
void GUIHowTo::OnStartClick() {
    nowloading->setActive(true);
    SoundManager::PlaySound("Button");
    Settings::Delete();
    startRoutine(Singleton::LoadLevelWithDelay("main"), "LoadLevelWithDelay");
}

void GUIHowTo::OnBackClick() {
    SoundManager::PlaySound("Button");
    // Hiding this object also stops its answer to the back key, which needs an active object.
    object().setActive(false);
    guiTitle->setActive(true);
}

}  // namespace hk
