/*
 * Carries out the steps that the item targets combine in their onTap. created() derives the name
 * and flag key from _item, and the other methods rely on them. The flag in Settings::data decides
 * between use and move, and SetEnable brings picture and tap area in line with it.
 */
#include "inventory/ItemTarget.h"

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/TapArea.h"
#include "frames/FrameMove.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void ItemTarget::checkHotspot(ItemTarget& t, engine::Diagnostics& d) {
    if (!t.object().get<engine::TapArea>())
        d.error(t.object().where(), t.object().name() + ": this item target needs a TapArea to switch off");
}

void ItemTarget::created() {
    _name = _item->name();
    _key = KeyOf();
    DefaultToParent(*this, parent);
}

int32_t ItemTarget::Flag() const { return Settings::data.at(_key); }

bool ItemTarget::Selected() const { return ItemManager::IsSelect(_name); }

void ItemTarget::SetEnable() {
    // With nothing to switch, the flag is not read at all.
    if (!spSet && !switchesHotspot) return;
    bool used = Flag() == 1;
    if (spSet) spSet->setActive(used);
    if (switchesHotspot) SetCollider(!used);
}

void ItemTarget::SetCollider(bool on) {
    auto* area = object().get<engine::TapArea>();
    // An unchanged state returns early, so the scene is marked changed only for a real switch.
    if (!area || area->enabled == on) return;
    area->enabled = on;
    object().scene().markChanged();
}

void ItemTarget::MarkUsed() { Settings::data.set(_key, 1); }

// The flag is set first because SetEnable reads it; the save comes last so that it includes the
// flag and the emptied slot.
void ItemTarget::Use() {
    MarkUsed();
    SoundManager::PlaySound(soundSet);
    SetEnable();
    TakeAndSave();
}

void ItemTarget::TakeAndSave() {
    if (TakesItem()) ItemManager::HideItem(_name);
    Settings::Save();
}

void ItemTarget::MoveTo(const engine::Ref<engine::Object>& frame, const engine::Ref<engine::SoundSource>& sound) {
    MoveFrame(parent, frame, sound);
}

bool ItemTarget::MoveOrUse() {
    if (Flag() == 1) {
        // The frame is chosen before anything plays or hides: a flag it
        // reads that the store lacks ends the tap with the view unchanged.
        engine::Ref<engine::Object> to = UsedFrame();
        MoveTo(to, soundMove);
        return false;
    }
    if (Waiting()) return true;
    if (nextFrameNC) MoveTo(nextFrameNC, soundNC);
    return false;
}

// The caller decides use beforehand, as Use changes the flag that Waiting reads.
void ItemTarget::UseOrPass(bool use) {
    engine::Ref<engine::Object> to;
    if (use) {
        Use();
        to = nextFrame;
    } else {
        SoundManager::PlaySound(soundNC);
        to = nextFrameNC;
    }
    if (to) MoveTo(to);
}

}  // namespace hk
