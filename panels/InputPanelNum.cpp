/*
 * Uses the display cells themselves as the typing buffer: ButtonTapped writes a key's character at
 * idx, and CheckAnswer joins the cells again to compare them with the answer. The cells and idx
 * belong together, so ResetText clears both. Each activation starts from an empty row and then
 * shows the answer if the keypad is solved.
 */
#include "panels/InputPanelNum.h"

#include "engine/Text.h"
#include "panels/InputPanelNumButton.h"
#include "presentation/SoundManager.h"

namespace hk {

void InputPanelNum::describe(engine::ClassInfo<InputPanelNum>& c) {
    describePanel(c, {.opens = true, .wrongSound = true, .lampsRequired = true});
    c.field("ans", &InputPanelNum::ans);
    c.field("_text", &InputPanelNum::_text).required();
    c.operation("ButtonTapped", &InputPanelNum::ButtonTapped);
    c.operation("ResetText", &InputPanelNum::ResetText);
    c.operation("SetClearedText", &InputPanelNum::SetClearedText);
    c.validates(&InputPanelNum::validate);
}
HK_COMPONENT(InputPanelNum);

// A solved keypad shows its answer cell by cell, so the answer has one
// character for each cell.
void InputPanelNum::validate(InputPanelNum& p, engine::Diagnostics& d) {
    checkContract(p, d);
    // Characters are counted, not bytes, so a multi-byte character still takes one cell.
    size_t chars = splitCharacters(p.ans).size();
    if (p._text.empty()) d.error(p.object().where(), p.object().name() + ": a keypad needs at least one cell");
    else if (chars != p._text.size())
        d.error(p.object().where(), p.object().name() + ": the answer has " + std::to_string(chars) +
                                        " characters for " + std::to_string(p._text.size()) + " cells");
}

void InputPanelNum::becameActive() {
    ReadCleared();
    ResetText();
    if (isCleared != 0) {
        auto chars = splitCharacters(ans);
        // Cells beyond the end of a shorter answer stay blank.
        for (size_t i = 0; i < _text.size(); ++i) _text[i]->setText(i < chars.size() ? chars[i] : "");
        SetLampCleared();
    } else {
        SetLampNotCleared();
    }
}

void InputPanelNum::ResetText() {
    idx = 0;
    for (auto& cell : _text) cell->setText("");
}

void InputPanelNum::SetClearedText() {
    // With fewer than two cells the unsigned subtraction below would wrap round to a huge index.
    if (_text.size() < 2) return;
    _text[_text.size() - 2]->setText("O");
    _text[_text.size() - 1]->setText("K");
}

void InputPanelNum::ButtonTapped(const std::string& v) {
    if (isCleared != 0) {
        Open();
        return;
    }
    if (v != "ok") {
        // Keys beyond the last cell are ignored without a sound.
        if (idx < int32_t(_text.size())) {
            PlaySound(soundSwitch);
            _text[idx]->setText(v);
            ++idx;
        }
        return;
    }
    if (CheckAnswer()) {
        Clear();
    } else {
        PlaySound(soundNG);
        ResetText();
    }
}

// Unfilled cells add nothing, so "ok" may be pressed early: "12" typed against "1234" is compared
// as "12" and counts as wrong.
bool InputPanelNum::CheckAnswer() const {
    std::string typed;
    for (auto& cell : _text) typed += cell->text;
    return typed == ans;
}

// The lamp lights before the store is written; the cells already hold the answer and need no
// refresh.
void InputPanelNum::Clear() { Solve(Order::LampThenSave); }

void InputPanelNum::PlaySound(const engine::Ref<engine::SoundSource>& s) { SoundManager::PlaySound(s); }

}  // namespace hk
