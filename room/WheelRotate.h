#pragma once
// The train's switch. Without the battery it only clicks. With the battery
// in, the first push records "TrainSwitch_isPushed" and, a quarter second
// later, turns the first three wheels to their end angles, once and for
// good; every later visit shows them there. The switch's pressed picture
// is an overlay, shown for 0.1 s on each push that clicks.

#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tweens.h"
#include "panels/PressButton.h"

namespace hk {

class WheelRotate : public PressButton<OverlayLook> {
public:
    std::vector<engine::Ref<engine::Object>> wheels;  // the first three turn

    // The end angles of the first three wheels, degrees about z in scene
    // space, and the way each turns there: the first back by half a turn,
    // the third on by half a turn.
    static constexpr float kWheelAngles[3] = {-180, 90, 180};
    static constexpr engine::Turn kWheelTurns[3] = {engine::Turn::Clockwise, engine::Turn::Shorter,
                                                    engine::Turn::CounterClockwise};
    static constexpr double kTurnDelay = 0.25;

    static void describe(engine::ClassInfo<WheelRotate>& c);
    static void validate(WheelRotate& w, engine::Diagnostics& d);
    void becameActive() override;
    void onTap() override;

private:
    engine::Routine PushSwitch();
    void TurnWheels();
};

}  // namespace hk
