#pragma once
// The advertising services the game talks to: the mobile advertising
// service (banner, interstitials, rewarded video), a second interstitial
// network, and the video advertising service of named placements. A phone
// build plugs real networks in here. The desktop build has its own house
// service (ads/HouseAds), which installs itself while it exists; without it
// (a scene that has none) a stand-in serves where nothing ever loads and a
// video asked for fails to show (which the hint flow answers by unlocking
// the hint after offering an interstitial). Results come back on the main
// thread, in a later frame.

#include <functional>
#include <memory>
#include <string>

namespace hk {

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    std::function<void()> onClosed;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    std::function<void()> onRewarded, onClosed, onFailedToLoad;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    // A smart-size banner at the bottom of the screen, loaded with an empty request.
    virtual void ShowBanner(const std::string& unitId) = 0;
    // A new interstitial, loading with an empty request.
    virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unitId) = 0;
    // The one rewarded-video object of the process.
    virtual RewardedVideo& Rewarded() = 0;
};

// The second network's interstitial; a network may offer none.
class SecondNetwork {
public:
    virtual ~SecondNetwork() = default;
    virtual bool HasInterstitial() = 0;
    virtual void Load(const std::string& apiKey, const std::string& spotId) = 0;
    virtual void Show() = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

class VideoAds {
public:
    virtual ~VideoAds() = default;
    // An empty placement is the service's default placement.
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) = 0;
};

// The process's services: those set by setAdServices (tests), else those in
// use (the house service), else the stand-in.
MobileAds& mobileAds();
SecondNetwork& secondNetwork();
VideoAds& videoAds();
void setAdServices(std::unique_ptr<MobileAds> mobile, std::unique_ptr<SecondNetwork> second,
                   std::unique_ptr<VideoAds> video);
// Back to the services in use, or the stand-in.
void resetAdServices();
// A provider that lives in the scene puts its services in use, and takes
// them out (nullptr) before it goes.
void useAdServices(MobileAds* mobile, SecondNetwork* second, VideoAds* video);

}  // namespace hk
