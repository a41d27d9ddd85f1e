#pragma once
// An item target that moves on to nextFrame (when set, silently) in the
// tap that uses the item; the hotspot stays.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem2_Ball : public ItemTarget {
public:
    static void describe(engine::ClassInfo<SetItem2_Ball>& c);
    void onTap() override;
};

}  // namespace hk
