/*
 * Turns three wheels after a switch push, in a routine that records the push first and animates
 * afterwards. TrainSwitch_isPushed ties the two paths together: PushSwitch sets it, and
 * becameActive reads it to put the wheels at their end angles without a turn.
 */
#include "room/WheelRotate.h"

#include "engine/Engine.h"
#include "engine/Tweens.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void WheelRotate::describe(engine::ClassInfo<WheelRotate>& c) {
    describePress(c);
    c.field("wheels", &WheelRotate::wheels).required();
    c.validates(&WheelRotate::validate);
}
HK_COMPONENT(WheelRotate);

void WheelRotate::validate(WheelRotate& w, engine::Diagnostics& d) {
    // Counts filled slots from the front and stops at the first gap: set, empty, set gives 1 and
    // an error. The loops over wheels 0 to 2 rely on this, as they test nothing.
    size_t set = 0;
    while (set < w.wheels.size() && set < 3 && w.wheels[set]) ++set;
    if (set < 3) d.error(w.object().where(), w.object().name() + ": the switch turns three wheels; wheels holds " + std::to_string(set));
}

void WheelRotate::becameActive() {
    InitButton();
    if (Settings::data.at("TrainSwitch_isPushed") == 1)
        for (int i = 0; i < 3; ++i) wheels[i]->setWorldRotation(kWheelAngles[i]);
}

// No gate: without the battery every push clicks again.
void WheelRotate::onTap() { startRoutine(PushSwitch(), "PushSwitch"); }

engine::Routine WheelRotate::PushSwitch() {
    if (Settings::data.at("issBattery") == 0) {
        SoundManager::PlaySound("Switch");
        ButtonPress();
        co_return;
    }
    if (Settings::data.at("TrainSwitch_isPushed") != 0) co_return;
    // Stored and saved before the wait, so a push during the 0.25 s ends at the test above, and a
    // turn cut short still shows as finished on the next visit.
    Settings::data.set("TrainSwitch_isPushed", 1);
    Settings::Save();
    SoundManager::PlaySound("Switch");
    ButtonPress();
    co_await engine::wait(kTurnDelay);
    SoundManager::PlaySound("Weeen");
    TurnWheels();
}

// All three at once, overshooting and settling, over the tweens' default time.
void WheelRotate::TurnWheels() {
    for (int i = 0; i < 3; ++i) {
        engine::RotateTo turn;
        turn.angle = kWheelAngles[i];
        turn.ease = engine::Ease::InOutBack;
        // The direction must be given: -180 and 180 are the same position, so the angle alone
        // would not tell the first wheel's way from the third's.
        turn.turn = kWheelTurns[i];
        engine().tweens().rotateTo(*wheels[i], turn);
    }
}

}  // namespace hk
