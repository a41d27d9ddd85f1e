#pragma once
// The projector's slide gate: it takes one item (stored under "iss" + item
// name) and then works once as a lever. The first tap with the item
// selected puts it in; the next tap pulls the lever ("Switch_Num" := 1) and,
// 0.8 s later, moves on to animFrame; after that the gate is inert. Its two
// pictures show the item in place with the lever up or down.

#include "engine/Routine.h"
#include "inventory/ItemTarget.h"

namespace hk {

class ProjectorSwitch : public ItemTarget {
public:
    engine::Ref<engine::Object> spSetSwitch1;  // item in place, lever up
    engine::Ref<engine::Object> spSetSwitch2;  // item in place, lever down
    engine::Ref<engine::SoundSource> soundChange;
    engine::Ref<engine::Object> animFrame;

    static constexpr double kAnimDelay = 0.8;

    static void describe(engine::ClassInfo<ProjectorSwitch>& c);
    void onTap() override;
    // The two pictures by the item's flag and "Switch_Num".
    void SetEnable() override;

private:
    engine::Routine Tapped();
};

}  // namespace hk
