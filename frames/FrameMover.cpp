/*
 * Turns a tap into a frame change through MoveFrame.
 */
#include "frames/FrameMover.h"

#include "engine/Describe.h"
#include "engine/SoundSource.h"
#include "frames/FrameMove.h"

namespace hk {

void FrameMover::describe(engine::ClassInfo<FrameMover>& c) {
    c.field("parent", &FrameMover::parent).hiddenInEditor();
    c.field("nextFrame", &FrameMover::nextFrame).required();
    c.field("soundMove", &FrameMover::soundMove);
}
HK_COMPONENT(FrameMover);

// Settles the frame to leave at creation, so that onTap can use parent without checking for a
// default.
void FrameMover::created() { DefaultToParent(*this, parent); }

void FrameMover::onTap() { MoveFrame(parent, nextFrame, soundMove); }

}  // namespace hk
