#pragma once
// What the two key holes share: a lock that its key item opens and that then
// leads into the space behind it. A tap without the key sounds soundLocked; a
// tap with the key selected unlocks (the key is spent, the flag _name +
// "_isUnlocked" stored) and stays in the view; later taps take the unlocked
// way, which is where KeyHole and KeyHoleQDoor differ. Not a scene component.

#include <string>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"

namespace hk {

class KeyHoleBase : public engine::Component {
public:
    std::string _name;
    engine::Ref<engine::Object> key;  // the key item's object; its name is the item name
    std::string hashkey;              // _name + "_isUnlocked"
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundLocked, soundMove;
    engine::Ref<engine::Object> spLocked, spUnlocked;

    void created() override;
    void becameActive() override;
    void onTap() override;

protected:
    template <class T>
    static void describeKeyHole(engine::ClassInfo<T>& c);

    virtual void OnUnlockedTap() = 0;
    void ShowUnlocked(bool unlocked);
    // Hides the frame that holds the hotspot, then shows `to`.
    void MoveTo(const engine::Ref<engine::Object>& to, const engine::Ref<engine::SoundSource>& sound = {});
};

template <class T>
void KeyHoleBase::describeKeyHole(engine::ClassInfo<T>& c) {
    c.field("_name", &KeyHoleBase::_name).required();
    c.field("key", &KeyHoleBase::key).required();
    c.field("nextFrame", &KeyHoleBase::nextFrame).required();
    c.field("soundLocked", &KeyHoleBase::soundLocked);
    c.field("soundMove", &KeyHoleBase::soundMove);
    c.field("spLocked", &KeyHoleBase::spLocked);
    c.field("spUnlocked", &KeyHoleBase::spUnlocked);
}

}  // namespace hk
