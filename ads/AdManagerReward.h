#pragma once
// Preloads one rewarded video of the mobile advertising service when the app
// starts, kept for the whole process; its handlers only write log lines.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class RewardedVideo;

class AdManagerReward : public engine::Component {
public:
    static RewardedVideo* rewardBasedVideo;
    static engine::Ref<engine::Object> instance;

    static void describe(engine::ClassInfo<AdManagerReward>& c);
    static void resetStatics();
    void started() override;

    static void RequestRewardBasedVideo();
    static void showAd();
    static void HandleRewardBasedVideoRewarded();
    static void HandleRewardBasedVideoRewardedClosed();
    static void HandleRewardBasedVideoRewardedFailed();
};

}  // namespace hk
