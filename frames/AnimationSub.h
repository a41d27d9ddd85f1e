#pragma once
// Called by an object's animation at keyed points: plays a sound or sends a
// configured message, by index.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/SendMessageData.h"

namespace engine {
class SoundSource;
}

namespace hk {

class AnimationSub : public engine::Component {
public:
    std::vector<engine::Ref<engine::SoundSource>> sound;
    std::vector<SendMessageData> sms;

    static void describe(engine::ClassInfo<AnimationSub>& c);
    void PlaySound(int32_t idx);
    void _RelayMessage(int32_t idx);
};

}  // namespace hk
