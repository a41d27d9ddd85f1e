#pragma once
// An item target that becomes a way on: the use stays in the frame, every
// later tap moves to nextFrame; before the use, a tap without the item
// leads to nextFrameNC when it is set.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem_FrameMove : public ItemTarget {
public:
    static void describe(engine::ClassInfo<SetItem_FrameMove>& c);
    void onTap() override;
};

}  // namespace hk
