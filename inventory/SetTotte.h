#pragma once
// A handle: once its item is in place every tap moves to nextFrame; before
// that, a tap without the item only sounds soundNC.

#include "inventory/ItemTarget.h"

namespace hk {

class SetTotte : public ItemTarget {
public:
    static void describe(engine::ClassInfo<SetTotte>& c);
    void onTap() override;
};

}  // namespace hk
