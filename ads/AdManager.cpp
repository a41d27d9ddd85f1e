/*
 * Requests the banner and the first interstitial at start, then shows interstitials on request and
 * when the app comes back to the foreground. An interstitial's close callback creates its
 * replacement, so one request at start keeps the chain going; the second chain begins only when
 * LoadInterstitial2 is called. ShowInterstitial2 and the resume path share a one-time skip flag,
 * and whichever runs first uses it up. The resume path stays inactive until SetEnableInterstital2
 * has run.
 */
#include "ads/AdManager.h"

#include <exception>

#include "ads/AdServices.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"

namespace hk {

engine::Ref<engine::Object> AdManager::instance;

AdManager::AdManager() {
    auto& cfg = engine::Engine::current().config();
    iOS_Banner_ID = cfg.text("ads.ios_banner");
    Android_Banner_ID = cfg.text("ads.android_banner");
    iOS_Interstitial_ID = cfg.text("ads.ios_interstitial");
    Android_Interstitial_ID = cfg.text("ads.android_interstitial");
    iOS_Interstitial_ID2 = cfg.text("ads.ios_interstitial2");
    Android_Interstitial_ID2 = cfg.text("ads.android_interstitial2");
    apiKey_ = cfg.text("ads.second_network_key");
    spotId_ = cfg.text("ads.second_network_spot");
}

// Operations are reached by these strings, as applicationPaused does with "TimerStart", so the odd
// spellings are part of the interface and must change together with their senders.
void AdManager::describe(engine::ClassInfo<AdManager>& c) {
    c.operation("ShowInterstitial", &AdManager::ShowInterstitial);
    c.operation("SetSkipInterstatialTrue", &AdManager::SetSkipInterstatialTrue);
    c.operation("SetEnableInterstital2", &AdManager::SetEnableInterstital2);
    c.operation("SetDisableInterstital2", &AdManager::SetDisableInterstital2);
    c.operation("LoadInterstitial2", &AdManager::LoadInterstitial2);
    c.operation("ShowInterstitial2", &AdManager::ShowInterstitial2);
    c.operation("DestroyInterstitial", &AdManager::DestroyInterstitial);
    c.operation("DestroyInterstitial2", &AdManager::DestroyInterstitial2);
    c.resetsStatics(&AdManager::resetStatics);
}
HK_COMPONENT(AdManager);

void AdManager::resetStatics() { instance.reset(); }

void AdManager::started() {
    // A duplicate stops here, before it can request a second set of ads.
    if (!object().scene().keepFirstInstance(instance, object())) return;
    // Taken by position, so reordering the children changes which object is shown. Without
    // children the reference stays empty, which applicationPaused checks for.
    if (object().childCount() > 0) loading = object().childAt(0)->ref();
    // One try covers the requests in order: an exception from the banner also skips both
    // interstitial loads, and is logged instead of leaving started().
    try {
        ShowBannerAd();
        LoadInterstitial();
        if (secondNetwork().HasInterstitial()) secondNetwork().Load(apiKey_, spotId_);
    } catch (const std::exception& e) {
        engine::Log::info(std::string(e.what()) + ": AD ERR****");
    }
}

void AdManager::ShowBannerAd() {
    engine::Log::info("Call ShowBannerAd();");
    mobileAds().ShowBanner(Android_Banner_ID);
}

void AdManager::LoadInterstitial() {
    engine::Log::info("Load InterstitialAd");
    interstitial = mobileAds().CreateInterstitial(Android_Interstitial_ID);
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // capturing this.
    auto self = ref<AdManager>();
    interstitial->onClosed = [self] {
        if (auto* m = self.get()) m->HandleInterstitialAdClosed();
    };
}

void AdManager::HandleInterstitialAdClosed() {
    engine::Log::info("HandleInterstitialAdClosed");
    // The closed interstitial is still inside its onClosed while LoadInterstitial drops this
    // object's hold on it. Whoever calls onClosed must keep the ad alive meanwhile, as the house
    // version does with its locked pointer.
    LoadInterstitial();
}

void AdManager::ShowInterstitial() {
    if (!interstitial) return;
    bool loaded = interstitial->IsLoaded();
    engine::Log::info(std::string("Call ShowInterstitial() : IsLoaded->") + (loaded ? "True" : "False"));
    if (loaded) interstitial->Show();
}

void AdManager::LoadInterstitial2() {
    engine::Log::info("Load InterstitialAd2");
    interstitial2 = mobileAds().CreateInterstitial(Android_Interstitial_ID2);
    auto self = ref<AdManager>();
    interstitial2->onClosed = [self] {
        if (auto* m = self.get()) m->HandleInterstitialAdClosed2();
    };
}

void AdManager::HandleInterstitialAdClosed2() {
    engine::Log::info("HandleInterstitialAdClosed2");
    LoadInterstitial2();
}

void AdManager::ShowInterstitial2() {
    // The flag is used up even when no interstitial exists. After SetSkipInterstatialTrue, the
    // first call returns and the second can show.
    if (skipInterstatial2) {
        skipInterstatial2 = false;
        return;
    }
    if (!interstitial2) return;
    bool loaded = interstitial2->IsLoaded();
    engine::Log::info(std::string("Call ShowInterstitial2() : IsLoaded->") + (loaded ? "True" : "False"));
    if (loaded) interstitial2->Show();
}

void AdManager::DestroyInterstitial() {
    engine::Log::info("Interstitial Destroy");
    if (interstitial) interstitial->Destroy();
}

void AdManager::DestroyInterstitial2() {
    engine::Log::info("Interstitial2 Destroy");
    if (interstitial2) interstitial2->Destroy();
}

bool AdManager::inMenuScene() const {
    const std::string& s = engine().sceneName();
    return s == "loading" || s == "title" || s == "ed";
}

void AdManager::applicationPaused(bool paused) {
    // Only the kept instance reacts, and only while the feature is enabled.
    if (!ShowInterstital2 || instance.get() != &object()) return;
    if (paused) {
        engine::Log::info("applicationWillResignActive or onPause ******");
        // The overlay goes up on the way out, so that it already covers the room when the app
        // returns.
        if (!inMenuScene() && loading) loading->setActive(true);
        return;
    }
    engine::Log::info("applicationDidBecomeActive or onResume ******");
    if (inMenuScene()) return;
    if (skipInterstatial2)
        skipInterstatial2 = false;
    else if (secondNetwork().HasInterstitial())
        secondNetwork().Show();
    // Sent whether the ad was shown or skipped, because TimerStart is what takes down the overlay
    // raised on pause.
    if (loading) engine::send(loading, "TimerStart");
}

}  // namespace hk
