#pragma once
// A key hole: once its key has unlocked it, every tap plays soundMove and
// moves to nextFrame.

#include "room/KeyHoleBase.h"

namespace hk {

class KeyHole : public KeyHoleBase {
public:
    static void describe(engine::ClassInfo<KeyHole>& c);

protected:
    void OnUnlockedTap() override;
};

}  // namespace hk
