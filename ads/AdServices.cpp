#include "ads/AdServices.h"

#include "engine/Engine.h"

namespace hk {

namespace {

// The desktop has no ad network: nothing loads.
class OfflineInterstitial : public Interstitial {
public:
    bool IsLoaded() override { return false; }
    void Show() override {}
    void Destroy() override {}
};

class OfflineRewarded : public RewardedVideo {
public:
    void Load(const std::string&) override {
        // The load fails, as it does without a network, in a later frame.
        if (auto* e = engine::Engine::running()) e->post([this] {
            if (onFailedToLoad) onFailedToLoad();
        });
    }
    bool IsLoaded() override { return false; }
    void Show() override {}
};

class OfflineMobileAds : public MobileAds {
public:
    void ShowBanner(const std::string&) override {}
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string&) override {
        return std::make_shared<OfflineInterstitial>();
    }
    RewardedVideo& Rewarded() override { return rewarded_; }

private:
    OfflineRewarded rewarded_;
};

class OfflineSecondNetwork : public SecondNetwork {
public:
    bool HasInterstitial() override { return false; }
    void Load(const std::string&, const std::string&) override {}
    void Show() override {}
};

class OfflineVideoAds : public VideoAds {
public:
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string&, std::function<void(ShowResult)> resultCallback) override {
        engine::Engine::current().post([cb = std::move(resultCallback)] {
            if (cb) cb(ShowResult::Failed);
        });
    }
};

struct Services {
    std::unique_ptr<MobileAds> mobile = std::make_unique<OfflineMobileAds>();
    std::unique_ptr<SecondNetwork> second = std::make_unique<OfflineSecondNetwork>();
    std::unique_ptr<VideoAds> video = std::make_unique<OfflineVideoAds>();
};

Services& services() {
    static Services s;
    return s;
}

}  // namespace

MobileAds& mobileAds() { return *services().mobile; }
SecondNetwork& secondNetwork() { return *services().second; }
VideoAds& videoAds() { return *services().video; }

void setAdServices(std::unique_ptr<MobileAds> mobile, std::unique_ptr<SecondNetwork> second,
                   std::unique_ptr<VideoAds> video) {
    auto& s = services();
    if (mobile) s.mobile = std::move(mobile);
    if (second) s.second = std::move(second);
    if (video) s.video = std::move(video);
}

void resetAdServices() { services() = Services(); }

}  // namespace hk
