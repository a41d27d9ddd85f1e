#pragma once
// One row of the sequence panel's button table: the button's object, set in
// the scene, and its button component, found when the panel is created.

#include "engine/Describe.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hk {

class InputPanelSeqButton;

struct ButtonSeqData {
    static constexpr const char* kRecordName = "ButtonSeqData";
    engine::Ref<engine::Object> button;
    engine::Ref<InputPanelSeqButton> scr;  // not scene data

    static void describe(engine::RecordInfo<ButtonSeqData>& r) { r.field("button", &ButtonSeqData::button); }
};

}  // namespace hk
