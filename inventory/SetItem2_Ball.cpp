/*
 * Moves only after Use, so flag, slot and save are done before the frame changes.
 */
#include "inventory/SetItem2_Ball.h"

namespace hk {

void SetItem2_Ball::describe(engine::ClassInfo<SetItem2_Ball>& c) {
    describeTarget(c, {"soundSet", "nextFrame", "parent", "spSet"});
}
HK_COMPONENT(SetItem2_Ball);

void SetItem2_Ball::onTap() {
    if (!Waiting()) return;
    Use();
    if (nextFrame) MoveTo(nextFrame);
}

}  // namespace hk
