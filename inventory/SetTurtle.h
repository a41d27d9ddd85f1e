#pragma once
// SetItem_FrameMove whose use reveals two pictures: soundSet and spSet at
// once, soundSet2 and spSet2 half a second later. The reveal ends with the
// hotspot's object; the flag is already set by then.

#include "inventory/ItemTarget.h"

namespace hk {

class SetTurtle : public ItemTarget {
public:
    engine::Ref<engine::SoundSource> soundSet2;
    engine::Ref<engine::Object> spSet2;

    static void describe(engine::ClassInfo<SetTurtle>& c);
    void SetEnable() override;
    void onTap() override;
    engine::Routine ShowSprite();

private:
    engine::Routine Tapped();
};

}  // namespace hk
