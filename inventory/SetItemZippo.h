#pragma once
// A SetItem for one of the three pieces: the use that puts the last of
// them in place, in whatever order, also sounds "KeyOpen".

#include "inventory/ItemTarget.h"

namespace hk {

class SetItemZippo : public ItemTarget {
public:
    SetItemZippo() { switchesHotspot = true; }
    static void describe(engine::ClassInfo<SetItemZippo>& c);
    void onTap() override;
};

}  // namespace hk
