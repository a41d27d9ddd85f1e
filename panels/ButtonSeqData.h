#pragma once
// One row of the sequence panel's button table.

#include "panels/ButtonEntry.h"

namespace hk {

class InputPanelSeqButton;

struct ButtonSeqData : ButtonEntry<InputPanelSeqButton> {
    static constexpr const char* kRecordName = "ButtonSeqData";
    static void describe(engine::RecordInfo<ButtonSeqData>& r) { describeEntry(r); }
};

}  // namespace hk
