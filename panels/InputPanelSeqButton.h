#pragma once
// A push button of the sequence panel: a tap sends "ButtonTapped" with the
// button's number to the panel, which answers "ButtonPress" while it is
// unsolved. Pressed, the button's own sprite shows spriteON; at rest it shows
// none, so the panel's art shows the button. The panel hands out the number
// and resets the button on each of its activations.

#include <cstdint>

#include "panels/PressButton.h"

namespace hk {

class InputPanelSeqButton : public PressButton<SpriteSwapLook> {
public:
    int32_t no = -1;  // the button's place in the panel's table; -1 until handed one

    static void describe(engine::ClassInfo<InputPanelSeqButton>& c);
    static void validate(InputPanelSeqButton& b, engine::Diagnostics& d);
    void Init(int32_t number) { no = number; }
    void onTap() override;
};

}  // namespace hk
