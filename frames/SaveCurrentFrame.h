#pragma once
// Records its frame's name under "CurrentFrame" each time the frame is shown.

#include "engine/Component.h"

namespace hk {

class SaveCurrentFrame : public engine::Component {
public:
    void becameActive() override;
};

}  // namespace hk
