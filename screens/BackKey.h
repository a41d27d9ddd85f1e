#pragma once
// The back key convention of the screens: it acts only on Android (and in the
// engine's editor on Windows), on the frame its release comes, and only for
// the controller whose object is active in the scene; never while a delayed
// scene change is waiting, which must complete.

namespace engine {
class Component;
}

namespace hk {

bool BackKeyReleased(const engine::Component& controller);

}  // namespace hk
