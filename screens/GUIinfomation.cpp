/*
 * Runs a menu screen whose handlers are registered under text names in describe(), so that a tap
 * message finds its method by that string. Each handler plays the click sound first and then acts:
 * it opens an address from Settings, toggles the language, or swaps this object for the title.
 * update() feeds the back key into the same handler as the back button.
 */
#include "screens/GUIinfomation.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "presentation/LanguageChoice.h"
#include "presentation/SoundManager.h"
#include "screens/BackKey.h"
#include "state/Settings.h"

namespace hk {

void GUIinfomation::describe(engine::ClassInfo<GUIinfomation>& c) {
    // OnBackClick dereferences guiTitle without a check, so this one field is marked required.
    c.field("guiTitle", &GUIinfomation::guiTitle).required();
    c.field("buttonBack", &GUIinfomation::buttonBack);
    c.field("buttonMossgate", &GUIinfomation::buttonMossgate);
    c.field("buttonKestrel", &GUIinfomation::buttonKestrel);
    c.field("buttonLanguage", &GUIinfomation::buttonLanguage);
    c.operation("OnMossgateClick", &GUIinfomation::OnMossgateClick);
    c.operation("OnKestrelClick", &GUIinfomation::OnKestrelClick);
    c.operation("OnLanguageClick", &GUIinfomation::OnLanguageClick);
    c.operation("OnBackClick", &GUIinfomation::OnBackClick);
}
HK_COMPONENT(GUIinfomation);

void GUIinfomation::update(float) {
    if (BackKeyReleased(*this)) OnBackClick();
}

void GUIinfomation::OnMossgateClick() {
    SoundManager::PlaySound("Button");
    engine().platform().openURL(Settings::homeURL);
}

void GUIinfomation::OnKestrelClick() {
    SoundManager::PlaySound("Button");
    engine().platform().openURL(Settings::kestrelURL);
}

void GUIinfomation::OnLanguageClick() {
    SoundManager::PlaySound("Button");
    LanguageChoice::Toggle();
}

void GUIinfomation::OnBackClick() {
    SoundManager::PlaySound("Button");
    object().setActive(false);
    guiTitle->setActive(true);
}

}  // namespace hk
