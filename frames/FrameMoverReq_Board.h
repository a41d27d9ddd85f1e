#pragma once
// A frame mover with two flag-dependent ways: nextFrame2 while requirement2
// holds, else nextFrame while requirement holds, else nextFrame_NC.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace engine {
class SoundSource;
}

namespace hk {

class FrameMoverReq_Board : public engine::Component {
public:
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> nextFrame_NC;
    engine::Ref<engine::SoundSource> soundMove_NC;
    RequirementList requirement;
    RequirementList requirement2;
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundMove;
    engine::Ref<engine::Object> nextFrame2;
    engine::Ref<engine::SoundSource> soundMove2;

    static void describe(engine::ClassInfo<FrameMoverReq_Board>& c);
    void created() override;
    void onTap() override;
};

}  // namespace hk
