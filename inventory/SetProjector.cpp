/*
 * A tap reaches Use only when MoveOrUse returns true. UsedFrame reads "issCard" afresh at each
 * call, so a change of the card redirects the way on.
 */
#include "inventory/SetProjector.h"

#include "state/Settings.h"

namespace hk {

void SetProjector::describe(engine::ClassInfo<SetProjector>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "soundMove", "nextFrame!", "parent", "spSet"});
    c.field("nextFrame2", &SetProjector::nextFrame2).required();
}
HK_COMPONENT(SetProjector);

void SetProjector::onTap() {
    if (MoveOrUse()) Use();
}

engine::Ref<engine::Object> SetProjector::UsedFrame() const {
    return Settings::data.at("issCard") == 1 ? nextFrame2 : nextFrame;
}

}  // namespace hk
