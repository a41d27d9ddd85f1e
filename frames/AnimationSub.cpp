/*
 * Lets an animation trigger sounds and messages by their index in two lists set up as data.
 */
#include "frames/AnimationSub.h"

#include "engine/Messages.h"
#include "engine/SoundSource.h"
#include "presentation/SoundManager.h"

namespace hk {

void AnimationSub::describe(engine::ClassInfo<AnimationSub>& c) {
    c.field("sound", &AnimationSub::sound);
    c.field("sms", &AnimationSub::sms);
    c.operation("PlaySound", &AnimationSub::PlaySound);
    c.operation("_RelayMessage", &AnimationSub::_RelayMessage);
}
HK_COMPONENT(AnimationSub);

// An index outside the list makes at throw std::out_of_range instead of reading past the end.
void AnimationSub::PlaySound(int32_t idx) { SoundManager::PlaySound(sound.at(idx)); }

void AnimationSub::_RelayMessage(int32_t idx) {
    const SendMessageData& m = sms.at(idx);
    // An empty variable selects the form of send without an argument.
    if (m.variable.empty())
        engine::send(m.obj, m.func);
    else
        engine::send(m.obj, m.func, m.variable);
}

}  // namespace hk
