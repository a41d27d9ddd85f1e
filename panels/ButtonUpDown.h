#pragma once
// An arrow beside a face button: a tap sends "UpDownTapped" to the face
// button with the arrow's own object name ("up" or "down") as direction.

#include "engine/Component.h"

namespace hk {

class ButtonUpDown : public engine::Component {
public:
    void onTap() override;
};

}  // namespace hk
