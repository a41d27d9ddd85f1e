#pragma once
// A frame mover with a pressed picture: the press shows it, and 0.1 s later
// the move happens. Taps in between are ignored.

#include "frames/PushFrameMover.h"

namespace hk {

class FrameMover_WithPushSprite : public PushFrameMover {
public:
    static void describe(engine::ClassInfo<FrameMover_WithPushSprite>& c);
};

}  // namespace hk
