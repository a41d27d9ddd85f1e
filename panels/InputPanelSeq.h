#pragma once
// The sequence panel: push buttons solved by pressing them in a set order.
// It keeps the most recent presses, as many as the answer is long, and is
// solved as soon as they equal the answer, whatever came before them. There
// is no wrong-answer sound. Every accepted press can be mirrored, with the
// button's number, to another object (the clock's hands). Only the cleared
// key is stored; the presses are forgotten on each activation.

#include <cstdint>
#include <vector>

#include "frames/clsRequirement.h"
#include "panels/ButtonSeqData.h"
#include "panels/Panel.h"

namespace hk {

class InputPanelSeq : public Panel {
public:
    std::vector<ButtonSeqData> buttons;  // a button's place here is its number
    bool OpenAfterClearAuto = false;     // open at once when solved (with OpenAfterClear)
    std::vector<int32_t> ans;            // button numbers in press order
    std::vector<int32_t> ansBuffer;      // the recent presses, oldest first, at most as many as ans
    RequirementList preRequestment;
    bool SendMessageOnButtonTapped = false;
    engine::Ref<engine::Object> objSendMessageOnButtonTapped;

    static void describe(engine::ClassInfo<InputPanelSeq>& c);
    static void validate(InputPanelSeq& p, engine::Diagnostics& d);
    void created() override;
    void becameActive() override;

    void ButtonTapped(int32_t no);
    bool CheckAnswer() const;
    void Clear();
};

}  // namespace hk
