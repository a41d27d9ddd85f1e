#pragma once
// The exit door's key hole: unlocked, it leads to nextFrame like a KeyHole
// until the door's puzzle _name is cleared, and from then on to
// nextFrame_cleared (silently, storing _name + "_isDetached" = 1).

#include "room/KeyHoleBase.h"

namespace hk {

class KeyHoleQDoor : public KeyHoleBase {
public:
    engine::Ref<engine::Object> nextFrame_cleared;

    static void describe(engine::ClassInfo<KeyHoleQDoor>& c);

protected:
    void OnUnlockedTap() override;
};

}  // namespace hk
