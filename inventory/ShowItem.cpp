/*
 * Sets spSet from the requirements on activation. Show also hides it when one fails, and a direct
 * call refreshes it in between.
 */
#include "inventory/ShowItem.h"

#include "engine/Object.h"

namespace hk {

void ShowItem::describe(engine::ClassInfo<ShowItem>& c) {
    c.field("spSet", &ShowItem::spSet).required();
    c.field("requirement", &ShowItem::requirement);
}
HK_COMPONENT(ShowItem);

void ShowItem::becameActive() { Show(); }

bool ShowItem::IsShow() const { return clsRequirement::AllHold(requirement); }

void ShowItem::Show() { spSet->setActive(IsShow()); }

}  // namespace hk
