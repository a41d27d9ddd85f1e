/*
 * Chooses among three ways on each tap, testing the two requirement lists in a fixed order and
 * falling back to the shared MoveNotCleared when neither holds.
 */
#include "frames/FrameMoverReq_Board.h"

#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "frames/FrameMoverReq.h"

namespace hk {

void FrameMoverReq_Board::describe(engine::ClassInfo<FrameMoverReq_Board>& c) {
    c.field("parent", &FrameMoverReq_Board::parent).hiddenInEditor();
    c.field("nextFrame_NC", &FrameMoverReq_Board::nextFrame_NC);
    c.field("soundMove_NC", &FrameMoverReq_Board::soundMove_NC);
    c.field("requirement", &FrameMoverReq_Board::requirement);
    c.field("requirement2", &FrameMoverReq_Board::requirement2);
    c.field("nextFrame", &FrameMoverReq_Board::nextFrame).required();
    c.field("soundMove", &FrameMoverReq_Board::soundMove);
    c.field("nextFrame2", &FrameMoverReq_Board::nextFrame2).required();
    c.field("soundMove2", &FrameMoverReq_Board::soundMove2);
}
HK_COMPONENT(FrameMoverReq_Board);

void FrameMoverReq_Board::created() { DefaultToParent(*this, parent); }

void FrameMoverReq_Board::onTap() {
    // requirement2 must be tested first: when both lists hold, the tap goes to nextFrame2, and
    // with the tests swapped it would go to nextFrame. An empty requirement2 also holds, which
    // makes nextFrame2 the only way taken.
    if (clsRequirement::IsSatisfy(requirement2))
        MoveFrame(parent, nextFrame2, soundMove2);
    else if (clsRequirement::IsSatisfy(requirement))
        MoveFrame(parent, nextFrame, soundMove);
    else
        MoveNotCleared(parent, nextFrame_NC, soundMove_NC);
}

}  // namespace hk
