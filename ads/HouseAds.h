#pragma once
// The desktop build's own advertising service, in place of the phone's ad
// networks: the banner and the interstitials show the maker's other games
// (from the configuration), and the rewarded video is a short film of this
// game's own art, played in the game, with a countdown and a close button.
// It behaves like a network: every ad takes time to load (game time) and
// fails without the internet; a video shown sends the app to the background
// and back, as a phone's full-screen video does.
//
// "ads.force" (or --ads) fixes the outcome for play scripts: "fail" (every
// load fails), "skip" (the video closes itself after a second), "finish" (it
// plays to its end, no close button), "offline" (no internet either).
//
// One instance for the process, kept across scenes; while it exists it is
// the process's MobileAds, SecondNetwork and VideoAds (ads/AdServices.h). It
// must be created before the objects that use those services start.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdServices.h"
#include "ads/HouseGame.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class HouseBanner;
class HouseInterstitialCard;
class HouseVideoCard;

enum class AdForce { None, Fail, Skip, Finish, Offline };

// "fail", "skip", "finish", "offline" or the empty text; false for any other.
bool parseAdForce(const std::string& text, AdForce& out);

class HouseAds : public engine::Component, public MobileAds, public SecondNetwork, public VideoAds {
public:
    engine::Ref<HouseBanner> banner;
    engine::Ref<HouseInterstitialCard> interstitialCard;
    engine::Ref<HouseVideoCard> videoCard;
    static engine::Ref<engine::Object> instance;

    HouseAds();
    ~HouseAds() override;
    static void describe(engine::ClassInfo<HouseAds>& c);
    static void resetStatics();
    void created() override;
    void destroyed() override;
    void update(float dt) override;
    double idleFor() const override;

    // MobileAds
    void ShowBanner(const std::string& unitId) override;
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId) override;
    RewardedVideo& Rewarded() override;
    // SecondNetwork
    bool HasInterstitial() override { return true; }
    void Load(const std::string& apiKey, const std::string& spotId) override;
    void Show() override;
    // VideoAds
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) override;

    // For the ads it made: a load that ends after the load time, in success
    // when an ad can be served then; and the two full-screen ads.
    void StartLoad(const std::string& what, bool needsGames, std::function<void(bool ok)> done);
    void ShowInterstitialCard(std::function<void()> closed);
    void PlayVideo(std::function<void(bool finished)> ended);

private:
    struct Loading {
        std::string what;
        bool needsGames;
        float left;
        std::function<void(bool)> done;
    };
    bool CanServe(bool needsGames) const;
    void ReadConfig();
    void LoadBanner();
    void LoadVideo();
    void LoadSecond();

    AdForce force_ = AdForce::None;
    float loadSeconds_ = 1.5f, videoSeconds_ = 15, rotateSeconds_ = 30;
    std::vector<HouseGame> games_;
    std::vector<Loading> loading_;
    std::unique_ptr<RewardedVideo> rewarded_;
    size_t nextGame_ = 0;
    bool bannerWanted_ = false, bannerLoaded_ = false;
    float bannerClock_ = 0;
    bool videoReady_ = false, secondLoaded_ = false;
    bool installed_ = false;
};

}  // namespace hk
