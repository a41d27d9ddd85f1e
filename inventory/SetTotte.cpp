/*
 * A tap moves on, sounds soundNC or uses the item. The flag is tested first, so Waiting() cannot
 * block a filled hotspot.
 */
#include "inventory/SetTotte.h"

#include "presentation/SoundManager.h"

namespace hk {

void SetTotte::describe(engine::ClassInfo<SetTotte>& c) {
    describeTarget(c, {"soundNC", "soundSet", "soundMove", "nextFrame!", "parent", "spSet!"});
}
HK_COMPONENT(SetTotte);

void SetTotte::onTap() {
    if (Flag() == 1)
        MoveTo(nextFrame, soundMove);
    else if (!Waiting())
        SoundManager::PlaySound(soundNC);
    else
        Use();
}

}  // namespace hk
