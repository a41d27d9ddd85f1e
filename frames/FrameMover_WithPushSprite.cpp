#include "frames/FrameMover_WithPushSprite.h"

#include "engine/SoundSource.h"
#include "frames/FrameMove.h"

namespace hk {

void FrameMover_WithPushSprite::describe(engine::ClassInfo<FrameMover_WithPushSprite>& c) {
    describePress(c);
    c.field("parent", &FrameMover_WithPushSprite::parent);
    c.field("nextFrame", &FrameMover_WithPushSprite::nextFrame).required();
    c.field("soundMove", &FrameMover_WithPushSprite::soundMove);
}
HK_COMPONENT(FrameMover_WithPushSprite);

void FrameMover_WithPushSprite::created() { DefaultToParent(*this, parent); }

void FrameMover_WithPushSprite::becameActive() { InitButton(); }

void FrameMover_WithPushSprite::onTap() {
    if (isPress) return;
    ButtonPress([this] { MoveFrame(parent, nextFrame, soundMove); });
}

}  // namespace hk
