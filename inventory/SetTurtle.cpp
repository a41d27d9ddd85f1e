/*
 * A tap runs as a routine, because the second picture waits for a delay; SetEnable later restores
 * that picture from the flag alone.
 */
#include "inventory/SetTurtle.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/SoundManager.h"

namespace hk {

void SetTurtle::describe(engine::ClassInfo<SetTurtle>& c) {
    describeTarget(c, {"soundNC", "nextFrameNC", "soundSet", "soundMove", "nextFrame!", "parent", "spSet"});
    c.field("soundSet2", &SetTurtle::soundSet2);
    c.field("spSet2", &SetTurtle::spSet2);
}
HK_COMPONENT(SetTurtle);

void SetTurtle::SetEnable() {
    ItemTarget::SetEnable();
    if (spSet2) spSet2->setActive(Flag() == 1);
}

void SetTurtle::onTap() { startRoutine(Tapped(), "Tapped"); }

engine::Routine SetTurtle::Tapped() {
    // False means that this tap is not a use, so nothing is marked or taken.
    if (!MoveOrUse()) co_return;
    // Marking and saving come before the first wait, so an interrupted reveal loses only pictures.
    MarkUsed();
    TakeAndSave();
    co_await ShowSprite();
}

engine::Routine SetTurtle::ShowSprite() {
    SoundManager::PlaySound(soundSet);
    if (spSet) spSet->setActive(true);
    co_await engine::wait(0.5);
    SoundManager::PlaySound(soundSet2);
    if (spSet2) spSet2->setActive(true);
}

}  // namespace hk
