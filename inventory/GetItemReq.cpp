/*
 * Tests the requirements when the object becomes active; onTap() then goes by whether sp is
 * visible and does not read them again.
 */
#include "inventory/GetItemReq.h"

#include "engine/Object.h"

namespace hk {

void GetItemReq::describe(engine::ClassInfo<GetItemReq>& c) {
    c.field("requirement", &GetItemReq::requirement);
    describePickup(c);
    c.field("sp", &GetItemReq::sp).required();
}
HK_COMPONENT(GetItemReq);

bool GetItemReq::IsSatisfyRequirement() const { return clsRequirement::IsSatisfy(requirement); }

void GetItemReq::becameActive() { sp->setActive(IsSatisfyRequirement() && Lying()); }

void GetItemReq::onTap() {
    // Lying() is asked again at each tap.
    if (!sp->activeInScene() || !Lying()) return;
    TakeItem();
}

}  // namespace hk
