#pragma once
// The opera glasses: with them selected every tap is a use (the item stays
// in the bar) and moves to nextFrame; without, soundNC and nextFrameNC.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem_Opera : public ItemTarget {
public:
    static void describe(engine::ClassInfo<SetItem_Opera>& c);
    void onTap() override;

protected:
    bool TakesItem() const override { return false; }
};

}  // namespace hk
