/*
 * Counts down in update while paused is false, and at zero calls Bomb, which other objects can
 * also call as an operation. Bomb stops the clock and starts the white-out; BombEnd is a separate
 * later step that changes the frame. Stopping keeps the remaining time in timer, and StartTimer
 * refills it before the clock runs again.
 */
#include "panels/BombTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "inventory/ItemManager.h"
#include "panels/WhiteOut.h"

namespace hk {

void BombTimer::describe(engine::ClassInfo<BombTimer>& c) {
    c.field("paused", &BombTimer::paused);
    c.field("tmesh", &BombTimer::tmesh);
    c.field("objWhiteOut", &BombTimer::objWhiteOut).required();
    c.field("objHintManager", &BombTimer::objHintManager).required();
    c.field("objFrameManager", &BombTimer::objFrameManager).required();
    c.field("frameBombDoor", &BombTimer::frameBombDoor).required();
    c.operation("Clear", &BombTimer::Clear);
    c.operation("Bomb", &BombTimer::Bomb);
    c.operation("BombEnd", &BombTimer::BombEnd);
    c.operation("reset", &BombTimer::reset);
    c.operation("StartTimer", &BombTimer::StartTimer);
    c.operation("StopTimer", &BombTimer::StopTimer);
    c.validates(&BombTimer::validate);
}
HK_COMPONENT(BombTimer);

// The white-out reports its end to its parent, so it must stand under the bomb.
void BombTimer::validate(BombTimer& t, engine::Diagnostics& d) {
    if (!t.objWhiteOut) return;
    const std::string name = t.object().name() + ": ";
    if (!t.objWhiteOut->get<WhiteOut>())
        d.error(t.object().where(), name + "objWhiteOut '" + t.objWhiteOut->name() + "' has no WhiteOut");
    if (t.objWhiteOut->parent() != &t.object())
        d.error(t.object().where(), name + "objWhiteOut '" + t.objWhiteOut->name() + "' is not a child of the bomb");
}

void BombTimer::update(float dt) {
    if (paused) return;
    timer -= dt;
    // The negated test also ends the countdown on a NaN. Setting timer to 0 makes the display
    // finish at 0:00, since a value such as -0.01 would floor to minus one minute.
    if (!(timer > 0)) {
        paused = true;
        timer = 0;
        Bomb();
    }
    if (tmesh) {
        // 1200.5 shows as 20:00 and 65.9 as 1:05.
        auto minutes = int32_t(std::floor(double(timer) / 60));
        auto seconds = int32_t(std::floor(std::fmod(double(timer), 60.0)));
        tmesh->setText(fmt::format("{}:{:02}", minutes, seconds));
    }
}

// The display changes as each whole second passes, and the bomb goes off at 0.
double BombTimer::idleFor() const {
    if (paused) return engine::kNotByTime;
    return double(timer) - std::floor(double(timer));
}

void BombTimer::Bomb() {
    // Bomb can arrive while the countdown still runs; without this stop, update would later reach
    // zero and set it off again.
    StopTimer();
    ItemManager::CloseDetail();
    objWhiteOut->setActive(true);
    engine::send(objHintManager, "CloseHint");
    engine::send(objWhiteOut, "Go");
}

// Every frame that is shown is left, the bomb panel's included (which saves
// its dials), and the bomb door becomes the current frame.
void BombTimer::BombEnd() {
    auto groups = objFrameManager->children();
    for (auto& group : groups) {
        auto frames = group->children();
        for (auto& frame : frames)
            if (frame->activeInScene()) frame->setActive(false);
    }
    // Comes after the loop, which would hide this frame again if it is among the groups' children.
    frameBombDoor->setActive(true);
}

// Leaves paused alone, so a running countdown goes on from startTime and a stopped one stays
// stopped.
void BombTimer::reset() {
    if (objWhiteOut) objWhiteOut->setActive(false);
    timer = startTime;
}

void BombTimer::StartTimer() {
    reset();
    paused = false;
    engine::Log::info("Bomg StartTimer");
}

void BombTimer::StopTimer() {
    paused = true;
    engine::Log::info("Bomg StopTimer");
}

}  // namespace hk
