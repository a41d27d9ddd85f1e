#pragma once
// A lock that its key item opens and that then leads into the space behind
// it. A tap without the key sounds soundLocked; a tap with the key selected
// unlocks (the key is spent, the flag _name + "_isUnlocked" stored) and
// stays in the view; every later tap moves to nextFrame.

#include <string>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"

namespace hk {

class KeyHole : public engine::Component {
public:
    std::string _name;
    engine::Ref<engine::Object> key;  // the key item's object; its name is the item name
    std::string hashkey;              // _name + "_isUnlocked"
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundLocked, soundMove;
    engine::Ref<engine::Object> spLocked, spUnlocked;

    static void describe(engine::ClassInfo<KeyHole>& c);
    void created() override;
    void becameActive() override;
    void onTap() override;

protected:
    template <class T>
    static void describeKeyHole(engine::ClassInfo<T>& c);

    // The tap on an unlocked hole: soundMove and the move to nextFrame.
    virtual void OnUnlockedTap();
    void ShowUnlocked(bool unlocked);
    // Hides the frame that holds the hotspot, then shows `to`.
    void MoveTo(const engine::Ref<engine::Object>& to, const engine::Ref<engine::SoundSource>& sound = {});
};

template <class T>
void KeyHole::describeKeyHole(engine::ClassInfo<T>& c) {
    c.field("_name", &KeyHole::_name).required();
    c.field("key", &KeyHole::key).required();
    c.field("nextFrame", &KeyHole::nextFrame).required();
    c.field("soundLocked", &KeyHole::soundLocked);
    c.field("soundMove", &KeyHole::soundMove);
    c.field("spLocked", &KeyHole::spLocked);
    c.field("spUnlocked", &KeyHole::spUnlocked);
}

}  // namespace hk
