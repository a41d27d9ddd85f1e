/*
 * Switches frames by toggling two objects, with an optional sound first, and supplies the default
 * for the frame to leave.
 */
#include "frames/FrameMove.h"

#include "engine/Object.h"
#include "engine/SoundSource.h"
#include "presentation/SoundManager.h"

namespace hk {

void MoveFrame(const engine::Ref<engine::Object>& leave, const engine::Ref<engine::Object>& next) {
    engine::Object& to = *next;  // checked before anything is hidden
    leave->setActive(false);
    to.setActive(true);
}

void MoveFrame(const engine::Ref<engine::Object>& leave, const engine::Ref<engine::Object>& next,
               const engine::Ref<engine::SoundSource>& sound) {
    SoundManager::PlaySound(sound);
    MoveFrame(leave, next);
}

// Fills in only an empty reference, so a value from the scene wins; without a parent object it
// stays empty.
void DefaultToParent(engine::Component& self, engine::Ref<engine::Object>& parent) {
    if (!parent && self.parentObject()) parent = self.parentObject()->ref();
}

}  // namespace hk
