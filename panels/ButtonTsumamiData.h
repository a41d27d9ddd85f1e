#pragma once
// One row of the knob panel's button table: the button's object, set in the
// scene, and its button component, found when the panel is created. The
// row's position in the table is the button's number.

#include "engine/Describe.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hk {

class InputPanelTsumamiButton;

struct ButtonTsumamiData {
    static constexpr const char* kRecordName = "ButtonTsumamiData";
    engine::Ref<engine::Object> button;
    engine::Ref<InputPanelTsumamiButton> scr;  // not scene data

    static void describe(engine::RecordInfo<ButtonTsumamiData>& r) { r.field("button", &ButtonTsumamiData::button); }
};

}  // namespace hk
