/*
 * Requests a rewarded video when the kept instance starts, and shows it if showAd is called once a
 * load has succeeded. The state and the handlers are static, so showAd needs no object, but
 * RequestRewardBasedVideo must have run before it can show anything.
 */
#include "ads/AdManagerReward.h"

#include "ads/AdServices.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

// Borrowed from mobileAds().Rewarded(), so it is not deleted here; null until the first request.
RewardedVideo* AdManagerReward::rewardBasedVideo = nullptr;
engine::Ref<engine::Object> AdManagerReward::instance;

void AdManagerReward::describe(engine::ClassInfo<AdManagerReward>& c) {
    c.resetsStatics(&AdManagerReward::resetStatics);
}
HK_COMPONENT(AdManagerReward);

// The video object is the service's and may be gone with it (the house
// service ends with the process's objects): only the pointer is dropped.
void AdManagerReward::resetStatics() {
    instance.reset();
    rewardBasedVideo = nullptr;
}

void AdManagerReward::started() {
    if (!object().scene().keepFirstInstance(instance, object())) return;
    RequestRewardBasedVideo();
}

void AdManagerReward::RequestRewardBasedVideo() {
    engine::Log::info("RequestRewardBasedVideo();");
    rewardBasedVideo = &mobileAds().Rewarded();
    // The handlers are in place before Load, so that an early failure report finds them. As static
    // functions they hold no pointer to the component.
    rewardBasedVideo->onRewarded = &HandleRewardBasedVideoRewarded;
    rewardBasedVideo->onClosed = &HandleRewardBasedVideoRewardedClosed;
    rewardBasedVideo->onFailedToLoad = &HandleRewardBasedVideoRewardedFailed;
    rewardBasedVideo->Load(engine::Engine::current().config().text("ads.android_rewarded"));
}

void AdManagerReward::showAd() {
    // The null test comes first and covers a showAd call before any request; both cases log the
    // same line.
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        engine::Log::info("showAd.Reward(); IsLoaded()->false");
        return;
    }
    engine::Log::info("showAd.Reward();");
    rewardBasedVideo->Show();
}

void AdManagerReward::HandleRewardBasedVideoRewarded() { engine::Log::info("Rewarded();"); }
void AdManagerReward::HandleRewardBasedVideoRewardedClosed() { engine::Log::info("RewardClosed();"); }
void AdManagerReward::HandleRewardBasedVideoRewardedFailed() { engine::Log::info("RewardFaild();"); }

}  // namespace hk
