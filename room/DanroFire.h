#pragma once
// The fireplace: SetItem_FrameMoveSync whose use also lights the fire
// ("isFire" := 1).

#include "inventory/ItemTarget.h"

namespace hk {

class DanroFire : public ItemTarget {
public:
    static void describe(engine::ClassInfo<DanroFire>& c);
    void onTap() override;

protected:
    void MarkUsed() override;
};

}  // namespace hk
