#pragma once
// One row of the knob panel's button table.

#include "panels/ButtonEntry.h"

namespace hk {

class InputPanelTsumamiButton;

struct ButtonTsumamiData : ButtonEntry<InputPanelTsumamiButton> {
    static constexpr const char* kRecordName = "ButtonTsumamiData";
    static void describe(engine::RecordInfo<ButtonTsumamiData>& r) { describeEntry(r); }
};

}  // namespace hk
