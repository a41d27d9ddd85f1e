/*
 * Passes a player's input on to the engine and writes the script lines that repeat it. Time is
 * kept in engine frames: before a line is written, waitUntil() turns the frames since the last one
 * into a "wait". A press is only remembered, and its lines are written at the release, when it is
 * known whether it was a tap, a hold or a drag.
 */
#include "app/Recorder.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TapArea.h"

namespace hk {

namespace {
constexpr int kTapFrames = 30;  // the longest hold still written as a tap
}

Recorder::Recorder(std::ostream& out, engine::Engine& e, const std::string& startScene)
    : out_(out), engine_(e), lastFrame_(e.frameCount()), credit_(1) {
    // The replay loads the scene again with its "scene" line, one frame.
    out_ << "# Recorded in the window; replay with: hollowkey --headless --script FILE\n"
         << "scene " << startScene << "\n";
    out_.flush();
}

void Recorder::waitUntil(int frame) {
    // Credited frames are ones the replay runs by itself. After "key back" at frame 200, a tap at
    // frame 231 gives 231 - 200 - 1 = 30 frames, written as "wait 0.500".
    int frames = frame - lastFrame_ - credit_;
    lastFrame_ = frame;
    credit_ = 0;
    if (frames <= 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "wait %.3f\n", frames / 60.0);
    out_ << text;
}

std::string Recorder::point(engine::Vec2 p) const {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

void Recorder::press(engine::Vec2 at) {
    engine::TapArea* area = engine_.hitTest(at);
    pressed_.reset();
    if (area) {
        engine::Object& o = area->object();
        // Held weakly, since the area may be destroyed before the button comes up.
        pressed_ = area->weak_from_this();
        pressedPath_ = o.path();
        // A replay taps the centre of the area of the object the path finds.
        engine::Rect r = area->worldRect();
        pathFinds_ = engine_.scene().findPath(pressedPath_) == &o &&
                     engine_.hitTest({r.x + r.w / 2, r.y + r.h / 2}) == area;
        pressAt_ = at;
        pressFrame_ = engine_.frameCount();
    }
    // Comes last: the press may change the scene, and the path and hit tests above must see it as
    // the player did.
    engine_.press(at);
}

void Recorder::release(engine::Vec2 at) {
    auto area = pressed_.lock();
    pressed_.reset();
    // Worked out before the engine handles the release, which may hide the object or load another
    // scene.
    bool over = area && engine_.hitTest(at) == area.get() && area->object().activeInScene();
    engine_.release(at);
    if (!area) return;  // a press on nothing did nothing
    int held = engine_.frameCount() - pressFrame_;
    // The wait runs to the moment of the press, not to the release.
    waitUntil(pressFrame_);
    if (over && held <= kTapFrames) {
        out_ << (pathFinds_ ? "tap " + pressedPath_ : "click " + point(pressAt_)) << "\n";
    } else {
        out_ << "press " << pressedPath_ << "\n";
        waitUntil(engine_.frameCount());
        out_ << (over ? std::string("release") : "release " + point(at)) << "\n";
    }
    out_.flush();
}

void Recorder::backKey(bool down) {
    engine_.backKey(down);
    // One line stands for both down and up, so it is written only when a held key comes up.
    if (backDown_ && !down) {
        waitUntil(engine_.frameCount());
        out_ << "key back\n";
        out_.flush();
        credit_ = 1;  // the replay's "key back" runs a frame
    }
    backDown_ = down;
}

void Recorder::focus(bool gained) {
    engine_.focus(gained);
    waitUntil(engine_.frameCount());
    out_ << (gained ? "focus gained\n" : "focus lost\n");
    out_.flush();
}

void Recorder::finish() {
    waitUntil(engine_.frameCount());
    out_.flush();
}

}  // namespace hk
