#include "panels/InputPanelSeq.h"

#include <algorithm>

#include "engine/ClassInfo.h"
#include "engine/Messages.h"
#include "panels/InputPanelSeqButton.h"
#include "presentation/SoundManager.h"

namespace hk {

void InputPanelSeq::describe(engine::ClassInfo<InputPanelSeq>& c) {
    describePanel(c, {.opens = true, .wrongSound = false});
    c.field("buttons", &InputPanelSeq::buttons);
    c.field("OpenAfterClearAuto", &InputPanelSeq::OpenAfterClearAuto);
    c.field("ans", &InputPanelSeq::ans).required();
    c.field("preRequestment", &InputPanelSeq::preRequestment);
    c.field("SendMessageOnButtonTapped", &InputPanelSeq::SendMessageOnButtonTapped);
    c.field("objSendMessageOnButtonTapped", &InputPanelSeq::objSendMessageOnButtonTapped);
    c.operation("ButtonTapped", &InputPanelSeq::ButtonTapped);
    c.validates(&InputPanelSeq::validate);
}
HK_COMPONENT(InputPanelSeq);

namespace {

bool takesNumberedPress(const engine::Object& o) {
    return std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
        const engine::OperationInfo* op = c->componentClass().operation("ButtonPress");
        return op && op->kind == engine::ArgKind::Int;
    });
}

}  // namespace

// What would otherwise only show in play: a button that cannot answer its
// press, an answer that no presses can match, and mirrored presses that
// reach no one.
void InputPanelSeq::validate(InputPanelSeq& p, engine::Diagnostics& d) {
    checkContract(p, d);
    checkButtonTable<InputPanelSeqButton>(p, p.buttons, d);
    checkAnswerNamesButtons(p, p.ans, p.buttons.size(), d);
    if (p.SendMessageOnButtonTapped &&
        (!p.objSendMessageOnButtonTapped || !takesNumberedPress(*p.objSendMessageOnButtonTapped)))
        d.error(p.object().where(),
                p.object().name() + ": objSendMessageOnButtonTapped takes no \"ButtonPress\" with a number");
}

void InputPanelSeq::created() {
    ansBuffer.clear();
    HandIndices<InputPanelSeqButton>(buttons);
}

void InputPanelSeq::becameActive() {
    ReadCleared();
    for (auto& b : buttons)
        if (b.scr) b.scr->InitButton();
    ansBuffer.clear();
    ShowLamp();
}

void InputPanelSeq::ButtonTapped(int32_t no) {
    if (isCleared != 0) {
        Open();  // the tapped button stays gated until the next activation
        return;
    }
    if (no < 0 || size_t(no) >= buttons.size()) {
        engine::Log::error(object().path() + ": no button " + std::to_string(no));
        return;
    }
    SoundManager::PlaySound(soundSwitch);
    engine::send(buttons[no].button, "ButtonPress");
    if (SendMessageOnButtonTapped) engine::send(objSendMessageOnButtonTapped, "ButtonPress", no);
    if (!ansBuffer.empty() && ansBuffer.size() >= ans.size()) ansBuffer.erase(ansBuffer.begin());
    ansBuffer.push_back(no);
    if (CheckAnswer()) Clear();
}

bool InputPanelSeq::CheckAnswer() const { return ansBuffer == ans; }

void InputPanelSeq::Clear() {
    // An unmet prerequisite leaves the window as it is: the next press
    // compares it moved on by one.
    if (!clsRequirement::IsSatisfy(preRequestment)) return;
    Solve();
    if (OpenAfterClearAuto) Open();
}

}  // namespace hk
