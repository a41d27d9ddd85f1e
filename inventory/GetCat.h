#pragma once
// GetItem without sync: the tap that takes the item never moves.

#include "inventory/Pickup.h"

namespace hk {

class GetCat : public FramePickup {
public:
    static void describe(engine::ClassInfo<GetCat>& c);
};

}  // namespace hk
