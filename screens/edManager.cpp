/*
 * Runs the ending. started() shows the white screen and launches GetNo, which posts a form and
 * polls the request until it is done. A valid reply lands in no, which showNumber() turns into a
 * sentence and OnShareClick passes on; -1 means that there is no number. ShowGUI swaps the white
 * screen for the ending and fills the label.
 */
#include "screens/edManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Text.h"
#include "presentation/SoundManager.h"
#include "screens/BackKey.h"
#include "screens/ClearNumberReply.h"
#include "screens/LeaveForTitle.h"
#include "state/Settings.h"

namespace hk {

void edManager::describe(engine::ClassInfo<edManager>& c) {
    c.field("guiEd", &edManager::guiEd).required();
    c.field("guiWhite", &edManager::guiWhite).required();
    c.field("txtNo", &edManager::txtNo).required();
    c.field("nowloading", &edManager::nowloading).required();
    // Registered as a routine rather than an operation, because started() launches it by this
    // name.
    c.routine("GetNo", &edManager::GetNo);
    c.operation("ShowGUI", &edManager::ShowGUI);
    c.operation("OnMoreAppClick", &edManager::OnMoreAppClick);
    c.operation("OnReviewClick", &edManager::OnReviewClick);
    c.operation("OnShareClick", &edManager::OnShareClick);
    c.operation("OnLineClick", &edManager::OnLineClick);
    c.operation("OnTwitterClick", &edManager::OnTwitterClick);
    c.operation("OnFacebookClick", &edManager::OnFacebookClick);
    c.operation("OnBackToTitleClick", &edManager::OnBackToTitleClick);
}
HK_COMPONENT(edManager);

void edManager::started() {
    guiWhite->setActive(true);
    guiEd->setActive(false);
    nowloading->setActive(false);
    // Set before the request starts, so that a failed one leaves -1 and not an older number.
    no = -1;
    startRoutine("GetNo");
}

void edManager::update(float) {
    if (BackKeyReleased(*this)) OnBackToTitleClick();
}

// Leaving the scene cancels a request still on its way.
void edManager::becameInactive() { www.reset(); }

// Asks the service once for this visit; shows nothing itself.
engine::Routine edManager::GetNo() {
    engine::Form form;
    form.add("app", Settings::appID);
    form.add("process", "out_num");
    // ClearNumberService adds one to the app's count for "1" and only reads the count for "0", so
    // this post counts as one more clear.
    form.add("update", "1");
    www = engine::HttpRequest::post(engine(), engine().config().text("clearNumber.url"), form);
    while (!www->isDone()) co_await engine::wait(0);
    // This early return leaves no at -1, so showNumber() will not touch the label.
    if (!www->error().empty()) {
        engine::Log::info("get no. error.");
        engine::Log::info("Clear number: " + www->error());
        co_return;
    }
    if (auto place = parseClearNumberReply(www->text())) {
        no = *place;
        engine::Log::info("get no. success.");
    } else {
        // No number shown and none shared: the reply is no place.
        engine::Log::warning("Clear number: the reply is not a place (a positive whole number).");
    }
}

void edManager::ShowGUI() {
    guiEd->setActive(true);
    guiWhite->setActive(false);
    showNumber();
}

void edManager::languageChanged() {
    // Before the ending is on screen there is nothing to redo: ShowGUI builds the sentence in the
    // language current at that time.
    if (guiEd && guiEd->activeSelf()) showNumber();
}

void edManager::showNumber() {
    if (no == -1) return;  // the label keeps the scene's text
    if (engine().platform().isJapanese())
        txtNo->setText("あなたは" + std::to_string(no) + "番目の脱出成功者です");
    else
        txtNo->setText("You are No." + std::to_string(no) + ".");
}

void edManager::OnMoreAppClick() {
    SoundManager::PlaySound("Button");
    engine().platform().openURL(Settings::appsURL);
}

void edManager::OnReviewClick() {
    SoundManager::PlaySound("Button");
    engine().platform().openURL(Settings::reviewURL);
}

void edManager::OnShareClick() {
    SoundManager::PlaySound("Button");
    // no is sent as it stands, so the message carries -1 when no number has been received.
    engine::send(engine().scene().findByName("SNSManager"), "OnShareClick", no);
}

void edManager::OnLineClick() { SoundManager::PlaySound("Button"); }
void edManager::OnTwitterClick() { SoundManager::PlaySound("Button"); }
void edManager::OnFacebookClick() { SoundManager::PlaySound("Button"); }

// Back to the title with an interstitial; also the back key.
void edManager::OnBackToTitleClick() {
    LeaveForTitle(*this, *nowloading);
}

}  // namespace hk
