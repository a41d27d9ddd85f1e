/*
 * A tap passes Selected() straight to UseOrPass; no flag is looked at here.
 */
#include "inventory/SetItem_Opera.h"

namespace hk {

void SetItem_Opera::describe(engine::ClassInfo<SetItem_Opera>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "nextFrame", "parent"});
}
HK_COMPONENT(SetItem_Opera);

void SetItem_Opera::onTap() { UseOrPass(Selected()); }

}  // namespace hk
