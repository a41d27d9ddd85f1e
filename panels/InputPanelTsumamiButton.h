#pragma once
// A button of the knob panel: a tap sends "ButtonTapped" with its number to
// the panel. The panel hands out the numbers and takes the buttons out of
// play by hiding them; `isPress` only gates taps when set by name.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class InputPanelTsumamiButton : public engine::Component {
public:
    int32_t no = 0;        // set by the panel
    bool isPress = false;  // while set, taps are ignored

    static void describe(engine::ClassInfo<InputPanelTsumamiButton>& c);
    void Init(int32_t i) { no = i; }
    void EnableButton() { isPress = false; }
    void DisableButton() { isPress = true; }
    void onTap() override;
};

}  // namespace hk
