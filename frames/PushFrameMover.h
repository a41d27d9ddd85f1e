#pragma once
// What the press-animated movers share: a tap shows the pressed picture and,
// 0.1 s later, plays the move sound and leaves `parent` for `nextFrame`.
// Taps in between are ignored; each activation puts the button at rest. A
// member may record something at the tap (Pushed), before the press shows.

#include "engine/Describe.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "panels/PressButton.h"

namespace hk {

class PushFrameMover : public PressButton<OverlayLook> {
public:
    engine::Ref<engine::Object> parent;  // the frame left; the mover's parent unless set
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundMove;

    void created() override { DefaultToParent(*this, parent); }
    void becameActive() override { InitButton(); }
    void onTap() override {
        if (isPress) return;
        Pushed();
        ButtonPress([this] { MoveFrame(parent, nextFrame, soundMove); });
    }

protected:
    template <class T>
    static void describeMover(engine::ClassInfo<T>& c) {
        describePress(c);
        c.field("parent", &PushFrameMover::parent).hiddenInEditor();
        c.field("nextFrame", &PushFrameMover::nextFrame).required();
        c.field("soundMove", &PushFrameMover::soundMove);
    }
    virtual void Pushed() {}
};

}  // namespace hk
