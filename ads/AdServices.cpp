/*
 * Decides, afresh at each call of mobileAds, secondNetwork and videoAds, which service the caller
 * gets. services() owns the objects given to setAdServices, while inUse() merely points at a
 * provider's. pick prefers the owned object, then the provider's, then an offline one, so callers
 * need no null check. A reference obtained here lasts only as long as the object's owner keeps it.
 */
#include "ads/AdServices.h"

#include "engine/Engine.h"

namespace hk {

namespace {

// The stand-in where no service is in use: nothing loads.
class OfflineInterstitial : public Interstitial {
public:
    bool IsLoaded() override { return false; }
    void Show() override {}
    void Destroy() override {}
};

class OfflineRewarded : public RewardedVideo {
public:
    // Without a running engine no failure is reported. The posted call captures this, which stays
    // valid because the object lives inside pick's static fallback.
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
    // The result is posted, so the caller's Show returns before its callback runs; an empty
    // callback is accepted.
    void Show(const std::string&, std::function<void(ShowResult)> resultCallback) override {
        engine::Engine::current().post([cb = std::move(resultCallback)] {
            if (cb) cb(ShowResult::Failed);
        });
    }
};

struct Services {
    // Set by tests; empty: the provider in use, else the stand-in.
    std::unique_ptr<MobileAds> mobile;
    std::unique_ptr<SecondNetwork> second;
    std::unique_ptr<VideoAds> video;
};

Services& services() {
    static Services s;
    return s;
}

struct InUse {
    MobileAds* mobile = nullptr;
    SecondNetwork* second = nullptr;
    VideoAds* video = nullptr;
};

InUse& inUse() {
    static InUse u;
    return u;
}

// Each pairing of T and Fallback has its own static fallback. If a test has set a service while a
// provider is in use, the one set wins.
template <class T, class Fallback>
T& pick(const std::unique_ptr<T>& set, T* used) {
    static Fallback fallback;
    if (set) return *set;
    return used ? *used : fallback;
}

}  // namespace

MobileAds& mobileAds() { return pick<MobileAds, OfflineMobileAds>(services().mobile, inUse().mobile); }
SecondNetwork& secondNetwork() {
    return pick<SecondNetwork, OfflineSecondNetwork>(services().second, inUse().second);
}
VideoAds& videoAds() { return pick<VideoAds, OfflineVideoAds>(services().video, inUse().video); }

// A null argument leaves that service as it was: setAdServices(nullptr, nullptr, v) replaces only
// the video service.
void setAdServices(std::unique_ptr<MobileAds> mobile, std::unique_ptr<SecondNetwork> second,
                   std::unique_ptr<VideoAds> video) {
    auto& s = services();
    if (mobile) s.mobile = std::move(mobile);
    if (second) s.second = std::move(second);
    if (video) s.video = std::move(video);
}

// Destroys the owned services but leaves the provider's pointers, which take effect again at the
// next call.
void resetAdServices() { services() = Services(); }

// Unlike setAdServices, this overwrites all three pointers, nulls included, and takes no
// ownership.
void useAdServices(MobileAds* mobile, SecondNetwork* second, VideoAds* video) { inUse() = {mobile, second, video}; }

}  // namespace hk
