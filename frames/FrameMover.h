#pragma once
// A hotspot that walks to another frame.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class SoundSource;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class FrameMover : public engine::Component {
public:
    engine::Ref<engine::Object> parent;  // the frame to leave
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundMove;

    static void describe(engine::ClassInfo<FrameMover>& c);
    void created() override;
    void onTap() override;
};

}  // namespace hk
