#pragma once
// The clock's red button: a tap records "isPushClockButton" = 1 and saves,
// shows the pressed picture, and 0.1 s later leaves the button's frame for
// nextFrame. Taps in between are ignored.

#include "frames/PushFrameMover.h"

namespace hk {

class PushClockRedButton : public PushFrameMover {
public:
    static void describe(engine::ClassInfo<PushClockRedButton>& c);

protected:
    void Pushed() override;
};

}  // namespace hk
