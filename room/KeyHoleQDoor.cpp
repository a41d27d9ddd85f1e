/*
 * Chooses between two ways out on an unlocked tap, by the stored _name + "_isCleared".
 */
#include "room/KeyHoleQDoor.h"

#include "state/Settings.h"

namespace hk {

void KeyHoleQDoor::describe(engine::ClassInfo<KeyHoleQDoor>& c) {
    describeKeyHole(c);
    c.field("nextFrame_cleared", &KeyHoleQDoor::nextFrame_cleared).required();
}
HK_COMPONENT(KeyHoleQDoor);

void KeyHoleQDoor::OnUnlockedTap() {
    if (Settings::data.at(_name + "_isCleared") == 0) {
        MoveTo(nextFrame, soundMove);
        return;
    }
    Settings::data.set(_name + "_isDetached", 1);
    // Saved before the move, so the flag is already stored when the next frame shows.
    Settings::Save();
    MoveTo(nextFrame_cleared);
}

}  // namespace hk
