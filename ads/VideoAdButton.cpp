/*
 * Polls the ad service on each update and copies its readiness into the tap area's enabled switch,
 * which onTap checks again before it asks for the video. The result only picks a log line.
 */
#include "ads/VideoAdButton.h"

#include "ads/AdServices.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TapArea.h"

namespace hk {

void VideoAdButton::describe(engine::ClassInfo<VideoAdButton>& c) { c.field("zoneId", &VideoAdButton::zoneId); }
HK_COMPONENT(VideoAdButton);

const char* ShowResultLine(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Video failed to show.";
        case ShowResult::Skipped: return "Video was skipped.";
        case ShowResult::Finished: return "Video completed. Offer a reward to the player.";
    }
    return "";
}

void VideoAdButton::started() {
    auto* area = object().get<engine::TapArea>();
    _button = area ? area->ref<engine::TapArea>() : engine::Ref<engine::TapArea>();
}

void VideoAdButton::update(float) {
    engine::TapArea* b = _button.get();
    if (!b) return;
    bool ready = videoAds().IsReady(zoneId);
    // The scene is marked changed only when readiness flips, not on each update.
    if (b->enabled != ready) {
        b->enabled = ready;
        object().scene().markChanged();
    }
}

// The press listener: only a pressable button gets here.
void VideoAdButton::onTap() {
    if (_button && _button->enabled) ShowAdPlacement();
}

// The handler is static and needs no button, so it does not matter whether this one still exists
// when the result comes.
void VideoAdButton::ShowAdPlacement() { videoAds().Show(zoneId, &VideoAdButton::HandleShowResult); }

void VideoAdButton::HandleShowResult(ShowResult result) { engine::Log::info(ShowResultLine(result)); }

}  // namespace hk
