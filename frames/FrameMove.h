#pragma once
// The one way of switching frames: hide the frame left, then show the next.
// Every component that changes frame goes through here.

#include "engine/Ref.h"

namespace engine {
class Component;
class Object;
class SoundSource;
}  // namespace engine

namespace hk {

// Both must be set; nothing changes when the next frame is missing.
void MoveFrame(const engine::Ref<engine::Object>& leave, const engine::Ref<engine::Object>& next);
// Plays the move sound (when set), then moves.
void MoveFrame(const engine::Ref<engine::Object>& leave, const engine::Ref<engine::Object>& next,
               const engine::Ref<engine::SoundSource>& sound);

// A mover's frame to leave: its own parent unless the scene set one.
void DefaultToParent(engine::Component& self, engine::Ref<engine::Object>& parent);

}  // namespace hk
