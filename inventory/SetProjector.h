#pragma once
// SetItem_FrameMove whose way on, once used, leads to nextFrame2 while
// "issCard" is 1.

#include "inventory/ItemTarget.h"

namespace hk {

class SetProjector : public ItemTarget {
public:
    engine::Ref<engine::Object> nextFrame2;

    static void describe(engine::ClassInfo<SetProjector>& c);
    void onTap() override;

protected:
    engine::Ref<engine::Object> UsedFrame() const override;
};

}  // namespace hk
