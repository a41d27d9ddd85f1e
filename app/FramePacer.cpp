/*
 * Decides from the frame numbers reported to it; drawNow and nextWake change nothing.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace hk {

bool FramePacer::drawNow(long frame) const {
    bool calm = frame - lastInput_ >= kCalmAfterInput;
    return !(calm && lastPictureSmall_ && frame - lastPicture_ < kSmallAnimationEvery);
}

long FramePacer::nextWake(long framesRun, bool busy, double toRoutine) const {
    if (busy || framesRun - lastChange_ < kQuietAfter) return framesRun + 1;
    long batch = kBatch;
    if (std::isfinite(toRoutine)) {
        // At 60 frames a second, 0.05 seconds is 3 frames; the small margin keeps float error from
        // making it 4.
        double frames = std::ceil(toRoutine / engine::kFrameTime - 1e-6);
        batch = std::clamp(long(std::max(frames, 1.0)), 1L, kBatch);
    }
    return framesRun + batch;
}

}  // namespace hk
