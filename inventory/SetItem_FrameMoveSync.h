#pragma once
// An item target on a way: every tap moves, on the use to nextFrame, any
// other tap (with soundNC) to nextFrameNC, each when set.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem_FrameMoveSync : public ItemTarget {
public:
    static void describe(engine::ClassInfo<SetItem_FrameMoveSync>& c);
    void onTap() override;
};

}  // namespace hk
