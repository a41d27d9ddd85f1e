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
    const std::string& name = p.object().name();
    if (p.ans.empty()) d.error(p.object().where(), name + ": the knob's answer is empty");
    for (int32_t no : p.ans)
        if (no < 0 || no >= int32_t(p.buttons.size()))
            d.error(p.object().where(), name + ": the answer names button " + std::to_string(no) + " of " +
                                            std::to_string(p.buttons.size()));
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        engine::Object* b = p.buttons[i].button.get();
        std::string which = name + ": button " + std::to_string(i);
        if (!b) d.error(p.object().where(), which + " is not set");
        else if (!b->get<InputPanelTsumamiButton>()) d.error(b->where(), which + " has no InputPanelTsumamiButton");
        else if (b->parent() != &p.object()) d.error(b->where(), which + " is not a child of the panel");
    }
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
    if (ansBuffer.size() == ans.size()) ansBuffer.erase(ansBuffer.begin());
    ansBuffer.push_back(no);
    SoundManager::PlaySound(soundSwitch);
    RotateTsumami(no);
}

std::string InputPanelTsumami::CheckAnswer() {
    if (ansBuffer.size() != ans.size()) return "NG";
    bool right = ansBuffer == ans;
    ansBuffer.clear();
    return right ? "OK" : "NG_RESET";
}

void InputPanelTsumami::InitTsumami() { tsumami->setWorldRotation(0); }

void InputPanelTsumami::RotateTsumami(int32_t no) {
    float current = tsumami->worldRotation();
    float target = no == 0 ? current + kStep : current - kStep;
    engine().tweens().rotateTo(*tsumami, {target, kTurnSeconds, engine::Ease::OutExpo, object().ref(),
                                          "TsumamiRotationEnd"});
}

engine::Routine InputPanelTsumami::TsumamiRotationEnd() {
    std::string result = CheckAnswer();
    if (result == "OK" && !clsRequirement::IsSatisfy(preRequestment)) result = "NG_RESET";
    if (result == "OK") {
        co_await engine::wait(kJudgeSeconds);
        Clear();  // the buttons stay hidden
    } else if (result == "NG_RESET") {
        co_await engine::wait(kJudgeSeconds);
        SoundManager::PlaySound(soundNG);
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
