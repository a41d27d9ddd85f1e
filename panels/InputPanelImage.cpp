/*
 * Steps dials on their reports and tests the answer after each step, or only on "Ok" when okButton
 * is set. Both ways end in Clear, which may still refuse, then solves the panel, sends its
 * messages and moves on. Once solved, a dial tap or "Ok" calls Open instead.
 */
#include "panels/InputPanelImage.h"

#include "engine/Messages.h"
#include "frames/FrameMove.h"
#include "presentation/SoundManager.h"

namespace hk {

void InputPanelImage::describe(engine::ClassInfo<InputPanelImage>& c) {
    describePanel(c, {.opens = true, .wrongSound = true});
    describeButtons(c);
    c.field("okButton", &InputPanelImage::okButton);
    c.field("buttonOk", &InputPanelImage::buttonOk);
    c.field("OpenWithClear", &InputPanelImage::OpenWithClear);
    c.field("SendMessageWithClear", &InputPanelImage::SendMessageWithClear);
    c.field("arrSendMessageWithClear", &InputPanelImage::arrSendMessageWithClear);
    c.field("preRequestment", &InputPanelImage::preRequestment);
    c.operation("ButtonTapped", &InputPanelImage::ButtonTapped);
    c.operation("Ok", &InputPanelImage::Ok);
    c.validates(&InputPanelImage::validate);
}
HK_COMPONENT(InputPanelImage);

void InputPanelImage::validate(InputPanelImage& p, engine::Diagnostics& d) {
    checkContract(p, d);
    checkButtons(p, d);
    const std::string name = p.object().name() + ": ";
    if (p.okButton && !p.buttonOk) d.error(p.object().where(), name + "a panel tested on OK needs buttonOk");
    if (p.OpenWithClear && !p.nextFrame) d.error(p.object().where(), name + "OpenWithClear needs nextFrame");
    // The messages are checked only when the switch is on, as Clear sends them only then.
    if (p.SendMessageWithClear)
        for (size_t i = 0; i < p.arrSendMessageWithClear.size(); ++i)
            if (!p.arrSendMessageWithClear[i].obj || p.arrSendMessageWithClear[i].func.empty())
                d.error(p.object().where(), name + "clear message " + std::to_string(i) + " needs obj and func");
}

void InputPanelImage::created() {
    // Kept for MoveFrame, which both becameActive and Clear call with it.
    parent = parentObject()->ref();
    CreateButtons();
}

void InputPanelImage::becameActive() {
    ReadCleared();
    ReadPositions();
    ShowLamp();
    // A solved panel of this kind moves on at every activation, not just when it is solved.
    if (OpenWithClear && isCleared != 0) MoveFrame(parent, nextFrame);
}

void InputPanelImage::ButtonTapped(const std::string& info) {
    Tap tap = ReadTap(info);
    if (isCleared != 0) {
        Open();
        return;
    }
    SoundManager::PlaySound(soundSwitch);
    Step(tap);
    // With an OK button, a right setting goes unnoticed until "Ok" arrives.
    if (!okButton && CheckAnswer()) Clear();
}

void InputPanelImage::Ok() {
    if (isCleared != 0) {
        Open();
        return;
    }
    // Without an OK button the send fails and ends the handling here: "Ok"
    // tests nothing on a panel that has no OK button.
    engine::send(buttonOk, "ButtonPress");
    // A right answer that Clear refuses stays silent: soundNG is for wrong answers only.
    if (CheckAnswer()) Clear();
    else SoundManager::PlaySound(soundNG);
}

void InputPanelImage::Clear() {
    // Nothing is remembered on refusal, and activation does not test the answer. Without an OK
    // button, the dials must reach the answer again once the requirement holds.
    if (!clsRequirement::IsSatisfy(preRequestment)) return;
    Solve();
    // Messages go out in table order, after Solve and before the frame changes.
    if (SendMessageWithClear)
        for (const auto& m : arrSendMessageWithClear) engine::send(m.obj, m.func);
    if (OpenWithClear) MoveFrame(parent, nextFrame);
}

}  // namespace hk
