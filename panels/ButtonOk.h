#pragma once
// The image panel's check button: a tap sends "Ok" to the panel, which
// answers with "ButtonPress" while it is unsolved. The gate a tap closes is
// opened only by that press's release; there is no reset on activation.

#include "panels/PressButton.h"

namespace hk {

class ButtonOk : public PressButton<SpriteSwapLook> {
public:
    static void describe(engine::ClassInfo<ButtonOk>& c);
    void onTap() override;
};

}  // namespace hk
