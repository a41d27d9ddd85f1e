#pragma once
// The magnifier: a tap opens the enlarged view of the selected item.

#include "engine/Component.h"

namespace hk {

class MagOnClick : public engine::Component {
public:
    void onTap() override;
};

}  // namespace hk
