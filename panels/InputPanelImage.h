#pragma once
// A panel of dials, each showing one face of its own set; solved when every
// dial shows its answer. It tests the faces after every step, or, with
// okButton, only when OK is pressed. Solving can send messages to other
// objects and jump straight on to the next frame. The faces are stored, so
// a half-set panel looks the same on the next visit and after a restart.

#include <vector>

#include "frames/SendMessageData.h"
#include "frames/clsRequirement.h"
#include "panels/FacePanel.h"
#include "panels/InputPanelImageButton.h"

namespace hk {

struct ButtonData : FaceEntry<InputPanelImageButton> {
    static constexpr const char* kRecordName = "ButtonData";
    static void describe(engine::RecordInfo<ButtonData>& r) { describeEntry(r); }
};

class InputPanelImage : public FacePanel<ButtonData> {
public:
    bool okButton = false;              // test only on "Ok"
    engine::Ref<engine::Object> buttonOk;  // pressed back on an accepted "Ok"
    bool OpenWithClear = false;         // on to nextFrame on solving, and on every visit once solved
    bool SendMessageWithClear = false;
    std::vector<clsSendMessageWithClear> arrSendMessageWithClear;
    RequirementList preRequestment;     // must all hold for the panel to be solved
    engine::Ref<engine::Object> parent;  // the frame that shows the panel

    static void describe(engine::ClassInfo<InputPanelImage>& c);
    static void validate(InputPanelImage& p, engine::Diagnostics& d);
    void created() override;
    void becameActive() override;

    void ButtonTapped(const std::string& info);
    void Ok();
    void Clear();
};

}  // namespace hk
