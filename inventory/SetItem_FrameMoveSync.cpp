/*
 * Passes the result of Waiting to UseOrPass, which plays the sound and picks the frame
 * accordingly.
 */
#include "inventory/SetItem_FrameMoveSync.h"

namespace hk {

void SetItem_FrameMoveSync::describe(engine::ClassInfo<SetItem_FrameMoveSync>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "nextFrame", "parent"});
}
HK_COMPONENT(SetItem_FrameMoveSync);

void SetItem_FrameMoveSync::onTap() { UseOrPass(Waiting()); }

}  // namespace hk
