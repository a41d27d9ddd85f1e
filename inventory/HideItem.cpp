/*
 * Sets spSet's visibility on activation alone, so a flag changed later counts only from the next
 * activation.
 */
#include "inventory/HideItem.h"

#include "engine/Object.h"

namespace hk {

void HideItem::describe(engine::ClassInfo<HideItem>& c) {
    c.field("spSet", &HideItem::spSet).required();
    c.field("requirement", &HideItem::requirement);
}
HK_COMPONENT(HideItem);

void HideItem::becameActive() { spSet->setActive(!IsHide()); }

bool HideItem::IsHide() const { return clsRequirement::AllHold(requirement); }

}  // namespace hk
