#pragma once
// A pickup whose item shows only while its requirements hold: until then it
// stays hidden and taps on it do nothing, whatever its flag says.

#include "frames/clsRequirement.h"
#include "inventory/Pickup.h"

namespace hk {

class GetItemReq : public Pickup {
public:
    RequirementList requirement;

    static void describe(engine::ClassInfo<GetItemReq>& c);
    void becameActive() override;
    void onTap() override;
    // Stops at the first requirement that does not hold.
    bool IsSatisfyRequirement() const;
};

}  // namespace hk
