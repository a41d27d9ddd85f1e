#pragma once
// The exit door's key hole: a KeyHole whose unlocked tap leads, once the
// door's puzzle _name is cleared, to nextFrame_cleared instead (silently,
// storing _name + "_isDetached" = 1).

#include "room/KeyHole.h"

namespace hk {

class KeyHoleQDoor : public KeyHole {
public:
    engine::Ref<engine::Object> nextFrame_cleared;

    static void describe(engine::ClassInfo<KeyHoleQDoor>& c);

protected:
    void OnUnlockedTap() override;
};

}  // namespace hk
