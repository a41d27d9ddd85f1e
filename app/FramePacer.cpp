/*
 * Turns the last change, input and picture, kept as frame numbers, into three answers: whether to
 * draw now, which frame to wake for, and at which frame a rest ends.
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

long FramePacer::framesUntil(double seconds) {
    // The small amount taken off keeps rounding noise from costing a frame: a span of 3.0000001
    // frames gives 3, not 4.
    double frames = std::ceil(seconds / engine::kFrameTime - 1e-6);
    return frames >= double(kForever) ? kForever : long(std::max(frames, 1.0));
}

long FramePacer::nextWake(long framesRun, bool busy, double toRoutine) const {
    if (busy || framesRun - lastChange_ < kQuietAfter) return framesRun + 1;
    long batch = kBatch;
    if (std::isfinite(toRoutine)) batch = std::min(framesUntil(toRoutine), kBatch);
    return framesRun + batch;
}

long FramePacer::restUntil(long framesRun, double toWork) const {
    if (framesRun - lastChange_ < kRestAfter) return 0;
    if (!std::isfinite(toWork)) return kForever;
    long frames = framesUntil(toWork);
    if (frames <= 1) return 0;  // the next frame has work: no rest
    return frames >= kForever - framesRun ? kForever : framesRun + frames;
}

}  // namespace hk
