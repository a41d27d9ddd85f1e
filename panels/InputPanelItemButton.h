#pragma once
// A slot of the item panel: face 0 shows it empty, face k the k-th item the
// panel accepts. A tap sends "ButtonTapped" with the slot's number to the
// panel, which places or returns the item.

#include "panels/FaceButton.h"

namespace hk {

class InputPanelItemButton : public FaceButton {
public:
    static void describe(engine::ClassInfo<InputPanelItemButton>& c);
    void onTap() override;
};

}  // namespace hk
