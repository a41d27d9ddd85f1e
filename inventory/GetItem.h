#pragma once
// A pickup hotspot over an item lying in a frame (its first child): the
// first tap takes the item, and with sync also moves to nextFrame; with
// MoveFrameAfterGet, later taps lead to nextFrame.

#include "inventory/Pickup.h"

namespace hk {

class GetItem : public FramePickup {
public:
    static void describe(engine::ClassInfo<GetItem>& c);
};

}  // namespace hk
