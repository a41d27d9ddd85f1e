#include "room/KeyHole.h"

#include "engine/Object.h"
#include "frames/FrameMove.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void KeyHole::describe(engine::ClassInfo<KeyHole>& c) { describeKeyHole(c); }
HK_COMPONENT(KeyHole);

void KeyHole::created() { hashkey = _name + "_isUnlocked"; }

void KeyHole::becameActive() { ShowUnlocked(Settings::data.at(hashkey) != 0); }

void KeyHole::onTap() {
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
    Settings::Save();
}

void KeyHole::OnUnlockedTap() { MoveTo(nextFrame, soundMove); }

void KeyHole::ShowUnlocked(bool unlocked) {
    if (spLocked) spLocked->setActive(!unlocked);
    if (spUnlocked) spUnlocked->setActive(unlocked);
}

void KeyHole::MoveTo(const engine::Ref<engine::Object>& to, const engine::Ref<engine::SoundSource>& sound) {
    engine::Ref<engine::Object> frame;  // the frame that holds the hotspot
    DefaultToParent(*this, frame);
    MoveFrame(frame, to, sound);
}

}  // namespace hk
