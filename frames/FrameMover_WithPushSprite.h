#pragma once
// A frame mover with a pressed picture: the press shows it, and 0.1 s later
// the move happens. Taps in between are ignored.

#include "engine/Ref.h"
#include "panels/PressButton.h"

namespace engine {
class SoundSource;
}

namespace hk {

class FrameMover_WithPushSprite : public PressButton<OverlayLook> {
public:
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundMove;

    static void describe(engine::ClassInfo<FrameMover_WithPushSprite>& c);
    void created() override;
    void becameActive() override;
    void onTap() override;
};

}  // namespace hk
