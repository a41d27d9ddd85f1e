#pragma once
// The plain item target: with its item selected, a tap uses it; from then
// on spSet shows and the spot takes no more taps.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem : public ItemTarget {
public:
    SetItem() { switchesHotspot = true; }
    static void describe(engine::ClassInfo<SetItem>& c);
    void onTap() override;
};

}  // namespace hk
