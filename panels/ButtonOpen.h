#pragma once
// A hotspot that asks its panel to open ("Open"); the panel opens only
// when it is solved and set to open.

#include "engine/Component.h"

namespace hk {

class ButtonOpen : public engine::Component {
public:
    void onTap() override;
};

}  // namespace hk
