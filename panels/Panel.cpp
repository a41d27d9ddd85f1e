/*
 * Takes a panel from unsolved to solved and on to its next frame, with the settings store as its
 * memory between visits. ReadCleared loads the state, Solve sets and saves it, and Open leaves the
 * frame only once it is 1.
 */
#include "panels/Panel.h"

#include "frames/FrameMove.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

// Open uses nextFrame and the parent without testing them, so both are demanded at load.
void Panel::checkContract(Panel& p, engine::Diagnostics& d) {
    if (p.OpenAfterClear && !p.nextFrame)
        d.error(p.object().where(), p.object().name() + ": a panel that opens needs nextFrame");
    if (!p.object().parent())
        d.error(p.object().where(), p.object().name() + ": a panel stands in the frame that shows it");
}

void Panel::checkAnswerNamesButtons(Panel& p, const std::vector<int32_t>& ans, size_t buttons,
                                    engine::Diagnostics& d) {
    const std::string& name = p.object().name();
    if (ans.empty()) d.error(p.object().where(), name + ": the answer is empty");
    for (int32_t no : ans)
        if (no < 0 || size_t(no) >= buttons)
            d.error(p.object().where(),
                    name + ": the answer names button " + std::to_string(no) + " of " + std::to_string(buttons));
}

void Panel::SetLampCleared() {
    if (lampOK) lampOK->setActive(true);
    if (lampNG) lampNG->setActive(false);
}

void Panel::SetLampNotCleared() {
    if (lampOK) lampOK->setActive(false);
    if (lampNG) lampNG->setActive(true);
}

// The key comes from _name, so renaming a panel cuts it off from its stored state.
void Panel::ReadCleared() { isCleared = Settings::data.at(ClearedKey()); }

void Panel::SaveData() {
    Settings::data.set(ClearedKey(), isCleared);
    // The kind's own keys must be in the map before Save, or the write would miss them.
    WriteKeys();
    Settings::Save();
}

void Panel::Open() {
    if (!OpenAfterClear || isCleared != 1) return;
    engine::Ref<engine::Object> frame;  // the frame that shows the panel
    DefaultToParent(*this, frame);
    // Hidden first, then the sound, then the way on: a sound placed in the
    // frame that is left still plays to its end.
    engine::Object& to = *nextFrame;
    frame->setActive(false);
    SoundManager::PlaySound(soundOpen);
    to.setActive(true);
}

void Panel::Solve(Order order) {
    SoundManager::PlaySound(soundOK);
    // Set before SaveData, which stores this value; the other way round the panel would be saved
    // as unsolved.
    isCleared = 1;
    if (order == Order::LampThenSave) SetLampCleared();
    SaveData();
    if (order == Order::SaveThenLamp) SetLampCleared();
}

}  // namespace hk
