/*
 * Leaves the decision to MoveOrUse, which makes any move itself and returns true only for a use.
 */
#include "inventory/SetItem_FrameMove.h"

namespace hk {

void SetItem_FrameMove::describe(engine::ClassInfo<SetItem_FrameMove>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "soundMove", "nextFrame!", "parent", "spSet"});
}
HK_COMPONENT(SetItem_FrameMove);

void SetItem_FrameMove::onTap() {
    if (MoveOrUse()) Use();
}

}  // namespace hk
