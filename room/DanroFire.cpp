/*
 * Hands each tap to UseOrPass and widens MarkUsed, so that marking the item used also stores
 * isFire = 1.
 */
#include "room/DanroFire.h"

#include "state/Settings.h"

namespace hk {

void DanroFire::describe(engine::ClassInfo<DanroFire>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "nextFrame", "parent"});
}
HK_COMPONENT(DanroFire);

void DanroFire::onTap() { UseOrPass(Waiting()); }

void DanroFire::MarkUsed() {
    ItemTarget::MarkUsed();
    Settings::data.set("isFire", 1);
}

}  // namespace hk
