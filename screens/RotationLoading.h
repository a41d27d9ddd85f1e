#pragma once
// The spinner of the loading scene: it turns one degree a frame and loads
// the title after 5 seconds.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace hk {

class RotationLoading : public engine::Component {
public:
    void started() override;
    void update(float dt) override;

private:
    engine::Routine LoadTitle();
};

}  // namespace hk
