#pragma once
// The knob panel: each button turns the knob 45 degrees (button 0 one way,
// every other button the other way). Turns are collected in blocks as long
// as the answer; the turn that completes a block has it judged. A right
// block (with the prerequisites met) solves the panel 0.4 s later; a wrong
// one sounds soundNG 0.4 s later and turns the knob back to 0. The buttons
// are hidden from a tap until its turn, judgement and turn back are over,
// which is what keeps turns from overlapping.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "frames/clsRequirement.h"
#include "panels/ButtonTsumamiData.h"
#include "panels/InputPanelTsumamiButton.h"
#include "panels/Panel.h"

namespace hk {

class InputPanelTsumami : public Panel {
public:
    std::vector<ButtonTsumamiData> buttons;
    std::vector<int32_t> ans;        // button numbers in turn order
    std::vector<int32_t> ansBuffer;  // the turns of the current block, oldest first
    engine::Ref<engine::Object> tsumami;  // the knob, turned about z in scene space
    RequirementList preRequestment;

    static constexpr float kStep = 45;          // degrees a button turns the knob
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr double kJudgeSeconds = 0.4;

    static void describe(engine::ClassInfo<InputPanelTsumami>& c);
    static void validate(InputPanelTsumami& p, engine::Diagnostics& d);
    void created() override;
    void becameActive() override;

    void LoadData();
    void ButtonTapped(int32_t no);
    std::string CheckAnswer();  // "OK", "NG" (block not complete) or "NG_RESET"
    void InitTsumami();
    void RotateTsumami(int32_t no);
    engine::Routine TsumamiRotationEnd();  // started when a turn ends
    void EnableButtons();
    void DisableButtons();
    void Clear();

private:
    void ShowButtons(bool shown);
};

}  // namespace hk
