#pragma once
// A colour dial of the bomb: the same face button as the image panel's
// dials, stepping on a tap and on its arrows and reporting to the bomb panel.

#include "panels/FaceButton.h"

namespace hk {

class InputPanelBombButton : public FaceButton {
public:
    static void describe(engine::ClassInfo<InputPanelBombButton>& c);
    void onTap() override { UpDownTapped("up"); }
};

}  // namespace hk
