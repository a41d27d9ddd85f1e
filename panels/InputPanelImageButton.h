#pragma once
// A dial of the image panel: a tap on the face steps it to the next face,
// its "up" and "down" arrows step it either way; each step is reported to
// the panel, which decides whether it counts.

#include "panels/FaceButton.h"

namespace hk {

class InputPanelImageButton : public FaceButton {
public:
    static void describe(engine::ClassInfo<InputPanelImageButton>& c);
    void onTap() override { UpDownTapped("up"); }
};

}  // namespace hk
