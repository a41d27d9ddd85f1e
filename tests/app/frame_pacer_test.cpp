// When the window wakes: every frame while the scene changes, a batch of
// frames at a time once it has been quiet, never past a routine's wake;
// and when a loop that can rest sleeps until.

#include <gtest/gtest.h>

#include <limits>

#include "app/FramePacer.h"

namespace {

// Infinite seconds: no routine or other work is due at any time.
constexpr double kNone = std::numeric_limits<double>::infinity();

TEST(FramePacer, WakesEveryFrameUntilQuietThenInBatchesEndingAtTheNextRoutine) {
    using P = hk::FramePacer;
    // Times are in seconds, at 60 frames a second. A routine 2.5 frames off rounds up, so from
    // frame 300 the wake is 303, the first frame at which it is due. One due now or late still
    // gives 301, since the wake must lie ahead of the frames run. One 10 s off is 600 frames away,
    // and the batch ends first.
    struct Case {
        const char* what;
        long lastChange, framesRun;
        bool busy;
        double toRoutine;
        long wake;
    } cases[] = {
        {"changing", 100, 100, false, kNone, 101},
        {"not yet quiet", 100, 100 + P::kQuietAfter - 1, false, kNone, 100 + P::kQuietAfter},
        {"quiet", 100, 100 + P::kQuietAfter, false, kNone, 100 + P::kQuietAfter + P::kBatch},
        {"quiet, a tween runs", 100, 300, true, kNone, 301},
        {"quiet, a routine due in 2.5 frames", 100, 300, false, 2.5 / 60, 303},
        {"quiet, a routine due now", 100, 300, false, 0, 301},
        {"quiet, a routine late", 100, 300, false, -1, 301},
        {"quiet, a routine far off", 100, 300, false, 10, 300 + P::kBatch},
    };
    for (const Case& c : cases) {
        hk::FramePacer p;
        p.changed(c.lastChange);
        EXPECT_EQ(p.nextWake(c.framesRun, c.busy, c.toRoutine), c.wake) << c.what;
    }
}

TEST(FramePacer, RestsAfterAFrameOrTwoWithoutChangeUntilTheNextFrameWithWork) {
    using P = hk::FramePacer;
    // A wake of 0 means do not rest. Work at the next frame gives 0 too, as there is no frame to
    // sleep through. Exactly 5 frames must give 205, not 206 from a rounding error in 5.0 / 60. No
    // batch limits a rest: 10 s from frame 200 gives 800.
    struct Case {
        const char* what;
        long lastChange, framesRun;
        double toWork;
        long wake;
    } cases[] = {
        {"just changed", 100, 100, kNone, 0},
        {"not yet still", 100, 100 + P::kRestAfter - 1, kNone, 0},
        {"still, nothing to come", 100, 100 + P::kRestAfter, kNone, P::kForever},
        {"still, work in 2.5 frames", 100, 200, 2.5 / 60, 203},
        {"still, work in exactly 5 frames", 100, 200, 5.0 / 60, 205},
        {"still, work at the next frame", 100, 200, 1.0 / 60, 0},
        {"still, work now", 100, 200, 0, 0},
        {"still, work late", 100, 200, -1, 0},
        {"still, work in 10 s", 100, 200, 10, 800},
    };
    for (const Case& c : cases) {
        hk::FramePacer p;
        p.changed(c.lastChange);
        EXPECT_EQ(p.restUntil(c.framesRun, c.toWork), c.wake) << c.what;
    }
}

TEST(FramePacer, ASmallAnimationLongAfterInputIsDrawnEveryOtherFrame) {
    using P = hk::FramePacer;
    // Skipping a frame takes all three: a small change, no recent input, and a picture just drawn.
    // Input at 90 is 11 frames before 101, still recent, so that frame is drawn.
    struct Case {
        const char* what;
        long input, picture;
        bool small;
        long frame;
        bool draw;
    } cases[] = {
        {"small, calm, just drawn", 0, 100, true, 101, false},
        {"small, calm, its turn", 0, 100, true, 100 + P::kSmallAnimationEvery, true},
        {"large, calm, just drawn", 0, 100, false, 101, true},
        {"small, just after input", 90, 100, true, 101, true},
        {"small, input long ago", 100 - P::kCalmAfterInput, 100, true, 101, false},
    };
    for (const Case& c : cases) {
        hk::FramePacer p;
        p.input(c.input);
        // Records the frame last drawn and whether its change was small; drawNow() is judged from
        // both.
        p.drew(c.picture, c.small);
        EXPECT_EQ(p.drawNow(c.frame), c.draw) << c.what;
    }
}

}  // namespace
