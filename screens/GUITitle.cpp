/*
 * Runs the title screen. At the start it reads whether a saved game exists and chooses between NEW
 * GAME and CONTINUE; the arrows then flip between the two. Click handlers swap this object for
 * another screen, load the room or call on the platform. Which of the two buttons is offered is
 * kept nowhere but in the buttons' own active state.
 */
#include "screens/GUITitle.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Messages.h"
#include "presentation/SoundManager.h"
#include "screens/GUIHowTo.h"
#include "screens/BackKey.h"
#include "screens/Singleton.h"
#include "state/Settings.h"

namespace hk {

void GUITitle::describe(engine::ClassInfo<GUITitle>& c) {
    c.field("guiHowTo", &GUITitle::guiHowTo).required();
    c.field("guiInfomation", &GUITitle::guiInfomation).required();
    c.field("buttonNEWGAME", &GUITitle::buttonNEWGAME).required();
    c.field("buttonCONTINUE", &GUITitle::buttonCONTINUE).required();
    c.field("buttonArrowL", &GUITitle::buttonArrowL).required();
    c.field("buttonArrowR", &GUITitle::buttonArrowR).required();
    c.field("nowloading", &GUITitle::nowloading).required();
    c.operation("OnNewGameClick", &GUITitle::OnNewGameClick);
    c.operation("OnContinueClick", &GUITitle::OnContinueClick);
    c.operation("OnArrowLRClick", &GUITitle::OnArrowLRClick);
    c.operation("OnHowToClick", &GUITitle::OnHowToClick);
    c.operation("OnInfomationClick", &GUITitle::OnInfomationClick);
    c.operation("OnMoreAppClick", &GUITitle::OnMoreAppClick);
    c.operation("OnShareClick", &GUITitle::OnShareClick);
    c.operation("OnLineClick", &GUITitle::OnLineClick);
    c.operation("OnTwitterClick", &GUITitle::OnTwitterClick);
    c.operation("OnFacebookClick", &GUITitle::OnFacebookClick);
    c.operation("ShowNewGame", &GUITitle::ShowNewGame);
    c.operation("ShowContinue", &GUITitle::ShowContinue);
    // NEW GAME and How-to hand their mode to the how-to screen by name.
    c.validates([](GUITitle& t, engine::Diagnostics& d) {
        // An empty guiHowTo is passed over, so that get and name are not called through an empty
        // reference.
        if (t.guiHowTo && !t.guiHowTo->get<GUIHowTo>())
            d.error(t.object().where(), t.object().name() + ": guiHowTo " + t.guiHowTo->name() + " has no GUIHowTo");
    });
}
HK_COMPONENT(GUITitle);

void GUITitle::started() {
    nowloading->setActive(false);
    object().setActive(true);
    // The default of false makes a store without this flag count as having no saved game.
    isSaved = Settings::GetBool("isSaved", false);
    if (isSaved) {
        ShowContinue();
    } else {
        ShowNewGame();
    }
    // Without a save there is nothing to continue, so the arrows go and NEW GAME stays the only
    // choice. With one, CONTINUE is offered first and the arrows lead to NEW GAME.
    buttonArrowL->setActive(isSaved);
    buttonArrowR->setActive(isSaved);
}

void GUITitle::update(float) {
    // On the title the back key leaves the game; on the how-to screen the same key only returns
    // here.
    if (BackKeyReleased(*this)) engine().platform().quit();
}

void GUITitle::ShowNewGame() {
    buttonNEWGAME->setActive(true);
    buttonCONTINUE->setActive(false);
}

void GUITitle::ShowContinue() {
    buttonNEWGAME->setActive(false);
    buttonCONTINUE->setActive(true);
}

void GUITitle::OnArrowLRClick() {
    SoundManager::PlaySound("Button");
    // With two choices both arrows can share this handler: from NEW GAME a click on either shows
    // CONTINUE, and the next click goes back.
    if (buttonNEWGAME->activeSelf()) {
        ShowContinue();
    } else {
        ShowNewGame();
    }
}

// The new game itself starts only from the how-to screen's START.
void GUITitle::OnNewGameClick() {
    // The title must be inactive while another screen shows, since its update would otherwise
    // answer the back key there and quit.
    object().setActive(false);
    SoundManager::PlaySound("Button");
    guiHowTo->setActive(true);
    // This mode keeps the start button visible in GUIHowTo::Show; wiping the old save is left to
    // that button, so going back from there loses nothing.
    engine::send(guiHowTo, "Show", std::string("START"));
}

void GUITitle::OnHowToClick() {
    SoundManager::PlaySound("Button");
    object().setActive(false);
    guiHowTo->setActive(true);
    // "BACK" makes Show hide the start button, so this way in offers no means of wiping the save.
    engine::send(guiHowTo, "Show", std::string("BACK"));
}

void GUITitle::OnContinueClick() {
    nowloading->setActive(true);
    SoundManager::PlaySound("Button");
    // Loaded before the scene change starts, so the room finds the saved values. A new game takes
    // the same LoadLevelWithDelay path, but after Settings::Delete.
    Settings::Load();
    startRoutine(Singleton::LoadLevelWithDelay("main"), "LoadLevelWithDelay");
}

void GUITitle::OnInfomationClick() {
    SoundManager::PlaySound("Button");
    object().setActive(false);
    guiInfomation->setActive(true);
}

void GUITitle::OnMoreAppClick() {
    SoundManager::PlaySound("Button");
    engine().platform().openURL(Settings::appsURL);
}

void GUITitle::OnShareClick() {
    SoundManager::PlaySound("Button");
    // The receiver is looked up by name at each click, so renaming that object in the scene breaks
    // sharing without any error when this code is built.
    engine::send(engine().scene().findByName("SNSManager"), "OnIntroduceClick");
}

void GUITitle::OnLineClick() { SoundManager::PlaySound("Button"); }
void GUITitle::OnTwitterClick() { SoundManager::PlaySound("Button"); }
void GUITitle::OnFacebookClick() { SoundManager::PlaySound("Button"); }

}  // namespace hk
