#pragma once
// One of the hammer's two uses (id 1 or 2, flag "iss" + item + id), as
// SetItem_FrameMoveSync; the hammer leaves the bar only with the second use,
// whichever target comes first.

#include "inventory/ItemTarget.h"

namespace hk {

class SetItem_Hammer : public ItemTarget {
public:
    int32_t id = 0;

    static void describe(engine::ClassInfo<SetItem_Hammer>& c);
    void onTap() override;

protected:
    std::string KeyOf() const override;
    bool TakesItem() const override;
};

}  // namespace hk
