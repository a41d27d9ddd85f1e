#pragma once
// A frame mover whose way depends on flags: to nextFrame while the
// requirements hold, otherwise to nextFrame_NC (or nowhere).

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace engine {
class SoundSource;
}

namespace hk {

class FrameMoverReq : public engine::Component {
public:
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> nextFrame_NC;
    engine::Ref<engine::SoundSource> soundMove_NC;
    RequirementList requirement;
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundMove;

    static void describe(engine::ClassInfo<FrameMoverReq>& c);
    void created() override;
    void onTap() override;
};

// The way taken while the requirements do not hold, shared with the board's mover.
void MoveNotCleared(const engine::Ref<engine::Object>& parent, const engine::Ref<engine::Object>& nextFrame_NC,
                    const engine::Ref<engine::SoundSource>& soundMove_NC);

}  // namespace hk
