#pragma once
// An on-screen button that plays one placement of the video advertising
// service: pressable exactly while the placement is ready. The button is the
// object's tap area, switched on and off with the placement.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TapArea;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

enum class ShowResult;

class VideoAdButton : public engine::Component {
public:
    std::string zoneId;  // empty: the service's default placement
    engine::Ref<engine::TapArea> _button;

    static void describe(engine::ClassInfo<VideoAdButton>& c);
    void started() override;
    void update(float dt) override;
    // An ad becomes ready when its load ends, which the ad service times.
    double idleFor() const override { return engine::kNotByTime; }
    void onTap() override;
    void ShowAdPlacement();
    static void HandleShowResult(ShowResult result);
};

// The log line of a video's result, shared with the hint manager.
const char* ShowResultLine(ShowResult result);

}  // namespace hk
