/*
 * Runs the knob as a chain of turns in which the end of one tween starts the next step. A tap
 * hides the buttons, records its number and starts a turn; when that ends, TsumamiRotationEnd
 * shows the buttons again, solves the panel or starts the turn back, which ends in EnableButtons.
 * A break in this chain would leave the buttons hidden until the next activation.
 */
#include "panels/InputPanelTsumami.h"

#include "engine/Engine.h"
#include "engine/Tweens.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void InputPanelTsumami::describe(engine::ClassInfo<InputPanelTsumami>& c) {
    describePanel(c, {.opens = true, .wrongSound = true, .lampsRequired = false});
    c.field("buttons", &InputPanelTsumami::buttons).required();
    c.field("ans", &InputPanelTsumami::ans).required();
    c.field("tsumami", &InputPanelTsumami::tsumami).required();
    c.field("preRequestment", &InputPanelTsumami::preRequestment);
    c.operation("ButtonTapped", &InputPanelTsumami::ButtonTapped);
    // The tweens call this and EnableButtons by name when they end, so the names must match the
    // strings given to rotateTo.
    c.operation("TsumamiRotationEnd", &InputPanelTsumami::TsumamiRotationEnd);
    c.operation("EnableButtons", &InputPanelTsumami::EnableButtons);
    c.operation("DisableButtons", &InputPanelTsumami::DisableButtons);
    c.validates(&InputPanelTsumami::validate);
}
HK_COMPONENT(InputPanelTsumami);

// A panel whose answer names no button, or whose buttons cannot reach it,
// could never be solved; say so at load rather than in play.
void InputPanelTsumami::validate(InputPanelTsumami& p, engine::Diagnostics& d) {
    checkContract(p, d);
    checkButtonTable<InputPanelTsumamiButton>(p, p.buttons, d);
    checkAnswerNamesButtons(p, p.ans, p.buttons.size(), d);
}

void InputPanelTsumami::created() {
    ansBuffer.clear();
    HandIndices<InputPanelTsumamiButton>(buttons);
}

void InputPanelTsumami::becameActive() {
    LoadData();
    ansBuffer.clear();
    if (isCleared != 0) {
        SetLampCleared();
    } else {
        SetLampNotCleared();
        // A turn left unfinished on the last visit may have left the buttons hidden.
        EnableButtons();
    }
    InitTsumami();
}

void InputPanelTsumami::LoadData() { ReadCleared(); }

void InputPanelTsumami::ButtonTapped(int32_t no) {
    if (isCleared != 0) {
        Open();
        return;
    }
    DisableButtons();  // no tap arrives until this turn is over
    // Keeps the block from outgrowing the answer if a full one has not been judged yet.
    if (ansBuffer.size() == ans.size()) ansBuffer.erase(ansBuffer.begin());
    ansBuffer.push_back(no);
    SoundManager::PlaySound(soundSwitch);
    RotateTsumami(no);
}

// Judging uses up a full block, so call this once per turn. With the answer 0, 1, 1, the turns 0,
// 1 give "NG" and are kept; a third turn 0 gives "NG_RESET" and empties the buffer.
std::string InputPanelTsumami::CheckAnswer() {
    if (ansBuffer.size() != ans.size()) return "NG";
    bool right = ansBuffer == ans;
    ansBuffer.clear();
    return right ? "OK" : "NG_RESET";
}

void InputPanelTsumami::InitTsumami() { tsumami->setWorldRotation(0); }

void InputPanelTsumami::RotateTsumami(int32_t no) {
    float current = tsumami->worldRotation();
    // The target builds on the present angle, so turns must not overlap: one started at 20 degrees
    // would end at 65, off the 45-degree steps.
    float target = no == 0 ? current + kStep : current - kStep;
    engine().tweens().rotateTo(*tsumami, {target, kTurnSeconds, engine::Ease::OutExpo, object().ref(),
                                          "TsumamiRotationEnd"});
}

engine::Routine InputPanelTsumami::TsumamiRotationEnd() {
    std::string result = CheckAnswer();
    // A right block with unmet prerequisites is treated as wrong and must be entered again, as
    // CheckAnswer has already emptied it.
    if (result == "OK" && !clsRequirement::IsSatisfy(preRequestment)) result = "NG_RESET";
    if (result == "OK") {
        co_await engine::wait(kJudgeSeconds);
        Clear();  // the buttons stay hidden
    } else if (result == "NG_RESET") {
        co_await engine::wait(kJudgeSeconds);
        SoundManager::PlaySound(soundNG);
        // The buttons return only when the knob is back at 0, where the next block starts.
        engine().tweens().rotateTo(*tsumami, {0, kTurnSeconds, engine::Ease::OutExpo, object().ref(), "EnableButtons"});
    } else {
        EnableButtons();  // the block goes on
    }
}

void InputPanelTsumami::EnableButtons() { ShowButtons(true); }

void InputPanelTsumami::DisableButtons() { ShowButtons(false); }

void InputPanelTsumami::ShowButtons(bool shown) {
    for (auto& b : buttons) b.button->setActive(shown);
}

void InputPanelTsumami::Clear() { Solve(Order::SaveThenLamp); }

}  // namespace hk
