/*
 * Supplies the unlocked tap: a plain move to nextFrame with soundMove.
 */
#include "room/KeyHole.h"

namespace hk {

void KeyHole::describe(engine::ClassInfo<KeyHole>& c) { describeKeyHole(c); }
HK_COMPONENT(KeyHole);

void KeyHole::OnUnlockedTap() { MoveTo(nextFrame, soundMove); }

}  // namespace hk
