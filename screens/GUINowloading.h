#pragma once
// Marks the loading overlay objects; no behaviour.

#include "engine/Component.h"

namespace hk {

class GUINowloading : public engine::Component {};

}  // namespace hk
