#pragma once
// When the window's frame loop wakes next, and when it draws. Frames run at
// 60 a second of game time always; what is paced is the waking and the
// drawing, so that a still or slowly moving picture costs in proportion to
// what changes:
//   - A scene in which nothing has shown a change for a while is quiet: its
//     frames run a few at a time at one wake (a process that wakes 60 times
//     a second only to find nothing to do costs more than all its frames).
//     A batch ends at the frame in which the next routine resumes; input or
//     a change ends the quiet at once, and a change that comes by itself in
//     a quiet scene shows at most a batch late.
//   - A small animation (each picture redrawing a small part of the window)
//     well after the last input is drawn every other frame: a spinner turning
//     a degree a frame shows 30 poses a second. Input, a large change or a
//     slower animation is drawn at the frame it happens.
//   - A loop that can rest (a page's, which the browser calls each display
//     frame) rests once nothing has changed for a frame or two, until the
//     next frame with work by time alone; the frames in between run when it
//     wakes.

#include <limits>

namespace hk {

class FramePacer {
public:
    static constexpr long kQuietAfter = 90;       // frames without a change
    static constexpr long kBatch = 6;             // frames run at one wake when quiet
    static constexpr long kCalmAfterInput = 30;   // frames after input at the full rate
    static constexpr long kSmallShare = 8;        // a small change: at most 1/8 of the window
    static constexpr long kSmallAnimationEvery = 2;  // frames between its pictures
    static constexpr long kRestAfter = 2;          // frames without a change before a rest
    static constexpr long kForever = std::numeric_limits<long>::max();

    // Something showed a change after frame `frame`.
    void changed(long frame) { lastChange_ = frame; }
    // Input came after frame `frame`.
    void input(long frame) {
        lastChange_ = frame;
        lastInput_ = frame;
    }
    // A picture was drawn after frame `frame`; `small`: it redrew a small
    // part of the window.
    void drew(long frame, bool small) {
        lastPicture_ = frame;
        lastPictureSmall_ = small;
    }
    // The frames from now until a span of `seconds` of game time has passed
    // (at least 1).
    static long framesUntil(double seconds);
    // Whether a change may be drawn after frame `frame`, or waits a frame.
    bool drawNow(long frame) const;
    // The frame to wake for after `framesRun` frames. `busy`: work waits
    // that needs the next frame (tweens, posted results); `toRoutine`: game
    // seconds until the next routine resumes (infinity: none waits).
    long nextWake(long framesRun, bool busy, double toRoutine) const;
    // The frame a resting loop wakes for after `framesRun` frames (kForever:
    // only when woken), or 0 when it should not rest. `toWork`: game seconds
    // until the next frame with work by time alone (Engine::idleUntil).
    long restUntil(long framesRun, double toWork) const;

private:
    long lastChange_ = 0;
    long lastInput_ = 0;
    long lastPicture_ = -kSmallAnimationEvery;
    bool lastPictureSmall_ = false;
};

}  // namespace hk
