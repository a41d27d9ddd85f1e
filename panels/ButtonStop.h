#pragma once
// The bomb panel's stop button: a tap sends "ButtonStopTapped" to the panel,
// which answers with "ButtonPress" when it takes the stop. Each activation
// puts it back at rest with the gate open.

#include "panels/PressButton.h"

namespace hk {

class ButtonStop : public PressButton<OverlayLook> {
public:
    static void describe(engine::ClassInfo<ButtonStop>& c);
    void becameActive() override;
    void onTap() override;
};

}  // namespace hk
