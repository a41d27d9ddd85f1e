/*
 * Picks one of two target frames by a stored flag that is read afresh on each tap, so a puzzle
 * solved in the meantime changes the next tap without any message to the door.
 */
#include "room/Door.h"

#include "engine/Describe.h"
#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "state/Settings.h"

namespace hk {

void Door::describe(engine::ClassInfo<Door>& c) {
    c.field("_name", &Door::_name).required();
    c.field("targetObject_NotCleared", &Door::targetObject_NotCleared).required();
    c.field("targetObject_Cleared", &Door::targetObject_Cleared).required();
    c.field("soundMove", &Door::soundMove);
}
HK_COMPONENT(Door);

// The key is built once from _name, e.g. "A" gives "A_isCleared"; a later change of _name would
// not reach onTap.
void Door::created() { _key = _name + "_isCleared"; }

void Door::onTap() {
    bool cleared = Settings::data.at(_key) != 0;
    engine::Ref<engine::Object> frame;  // the frame that holds the hotspot
    DefaultToParent(*this, frame);
    if (cleared) MoveFrame(frame, targetObject_Cleared, soundMove);
    else MoveFrame(frame, targetObject_NotCleared);
}

}  // namespace hk
