/*
 * Chooses between two ways on each tap by testing the requirement list at that moment, so a flag
 * changed since the last tap counts. The way for unmet requirements is a free function that other
 * movers can call.
 */
#include "frames/FrameMoverReq.h"

#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "presentation/SoundManager.h"

namespace hk {

void FrameMoverReq::describe(engine::ClassInfo<FrameMoverReq>& c) {
    c.field("parent", &FrameMoverReq::parent).hiddenInEditor();
    c.field("nextFrame_NC", &FrameMoverReq::nextFrame_NC);
    c.field("soundMove_NC", &FrameMoverReq::soundMove_NC);
    c.field("requirement", &FrameMoverReq::requirement);
    c.field("nextFrame", &FrameMoverReq::nextFrame).required();
    c.field("soundMove", &FrameMoverReq::soundMove);
}
HK_COMPONENT(FrameMoverReq);

void FrameMoverReq::created() { DefaultToParent(*this, parent); }

// The sound plays even when there is no frame to go to, so a blocked way can still be heard.
void MoveNotCleared(const engine::Ref<engine::Object>& parent, const engine::Ref<engine::Object>& nextFrame_NC,
                    const engine::Ref<engine::SoundSource>& soundMove_NC) {
    SoundManager::PlaySound(soundMove_NC);
    if (nextFrame_NC) MoveFrame(parent, nextFrame_NC);
}

void FrameMoverReq::onTap() {
    if (clsRequirement::IsSatisfy(requirement))
        MoveFrame(parent, nextFrame, soundMove);
    else
        MoveNotCleared(parent, nextFrame_NC, soundMove_NC);
}

}  // namespace hk
