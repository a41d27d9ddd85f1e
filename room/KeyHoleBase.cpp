/*
 * Runs a lock whose lasting state is one stored flag: created builds its key, becameActive draws
 * the pictures from it, and onTap either tries to unlock or hands over to the subclass through
 * OnUnlockedTap.
 */
#include "room/KeyHoleBase.h"

#include "engine/Object.h"
#include "frames/FrameMove.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void KeyHoleBase::created() { hashkey = _name + "_isUnlocked"; }

void KeyHoleBase::becameActive() { ShowUnlocked(Settings::data.at(hashkey) != 0); }

void KeyHoleBase::onTap() {
    if (Settings::data.at(hashkey) == 1) {
        OnUnlockedTap();
        return;
    }
    std::string keyName = key->name();
    if (!ItemManager::IsSelect(keyName)) {
        SoundManager::PlaySound(soundLocked);
        return;
    }
    // Unlocking spends the key and stays in the view; the next tap moves.
    SoundManager::PlaySound("KeyOpen");
    ShowUnlocked(true);
    Settings::data.set(hashkey, 1);
    ItemManager::HideItem(keyName);
    // Comes after the flag is set, so the save includes the opened lock.
    Settings::Save();
}

void KeyHoleBase::ShowUnlocked(bool unlocked) {
    // Both pictures are optional fields, so each is tested before use and a lock may have one,
    // both or neither.
    if (spLocked) spLocked->setActive(!unlocked);
    if (spUnlocked) spUnlocked->setActive(unlocked);
}

void KeyHoleBase::MoveTo(const engine::Ref<engine::Object>& to, const engine::Ref<engine::SoundSource>& sound) {
    engine::Ref<engine::Object> frame;  // the frame that holds the hotspot
    DefaultToParent(*this, frame);
    MoveFrame(frame, to, sound);
}

}  // namespace hk
