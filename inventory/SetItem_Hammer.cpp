/*
 * Keeps one flag per hammer use by adding id to the base key: id 2 gives the base key plus "2".
 * TakesItem needs both flags at 1, so the own flag must be written before it is asked.
 */
#include "inventory/SetItem_Hammer.h"

#include "state/Settings.h"

namespace hk {

void SetItem_Hammer::describe(engine::ClassInfo<SetItem_Hammer>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "nextFrame", "parent"});
    c.field("id", &SetItem_Hammer::id);
}
HK_COMPONENT(SetItem_Hammer);

void SetItem_Hammer::onTap() { UseOrPass(Waiting()); }

std::string SetItem_Hammer::KeyOf() const { return ItemTarget::KeyOf() + std::to_string(id); }

bool SetItem_Hammer::TakesItem() const {
    const std::string uses = ItemTarget::KeyOf();
    return Settings::data.at(uses + "1") == 1 && Settings::data.at(uses + "2") == 1;
}

}  // namespace hk
