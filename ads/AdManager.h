#pragma once
// The advertising object, kept for the whole process on the object named
// "AdManager": the banner, interstitial unit 1 (replaced after each close),
// unit 2, and the second network's interstitial shown when the app returns
// to the foreground in the room. Its first child is the loading overlay.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class Interstitial;

class AdManager : public engine::Component {
public:
    // Unit identifiers, from the configuration; the Android ones are used everywhere.
    std::string iOS_Banner_ID, Android_Banner_ID;
    std::string iOS_Interstitial_ID, Android_Interstitial_ID;
    std::string iOS_Interstitial_ID2, Android_Interstitial_ID2;
    std::shared_ptr<Interstitial> interstitial;
    std::shared_ptr<Interstitial> interstitial2;
    static engine::Ref<engine::Object> instance;
    engine::Ref<engine::Object> loading;
    bool skipInterstatial2 = false;
    bool ShowInterstital2 = false;

    AdManager();
    static void describe(engine::ClassInfo<AdManager>& c);
    static void resetStatics();
    void started() override;
    void applicationPaused(bool paused) override;

    void ShowBannerAd();
    void LoadInterstitial();
    void HandleInterstitialAdClosed();
    void ShowInterstitial();
    void LoadInterstitial2();
    void HandleInterstitialAdClosed2();
    void ShowInterstitial2();
    void DestroyInterstitial();
    void DestroyInterstitial2();
    void SetSkipInterstatialTrue() { skipInterstatial2 = true; }
    void SetEnableInterstital2() { ShowInterstital2 = true; }
    void SetDisableInterstital2() { ShowInterstital2 = false; }

private:
    bool inMenuScene() const;
    std::string apiKey_, spotId_;
};

}  // namespace hk
