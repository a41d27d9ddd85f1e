/*
 * Registers a mover whose fields and behaviour all come from PushFrameMover.
 */
#include "frames/FrameMover_WithPushSprite.h"

namespace hk {

void FrameMover_WithPushSprite::describe(engine::ClassInfo<FrameMover_WithPushSprite>& c) { describeMover(c); }
HK_COMPONENT(FrameMover_WithPushSprite);

}  // namespace hk
