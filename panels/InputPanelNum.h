#pragma once
// The keypad: keys type one character each into a row of display cells, and
// the "ok" key compares the row with the answer. A wrong entry sounds
// soundNG and empties the row; there is no count of attempts. A solved
// keypad shows its answer, and its keys only open it.

#include <string>
#include <vector>

#include "panels/Panel.h"

namespace engine {
class Text;
}

namespace hk {

class InputPanelNum : public Panel {
public:
    std::string ans;  // one character per cell
    std::vector<engine::Ref<engine::Text>> _text;  // the cells, left to right
    int32_t idx = 0;  // the next cell to fill

    static void describe(engine::ClassInfo<InputPanelNum>& c);
    static void validate(InputPanelNum& p, engine::Diagnostics& d);
    void becameActive() override;

    void ResetText();
    void SetClearedText();  // "O" and "K" in the last two cells, for messages from the scene
    void ButtonTapped(const std::string& v);
    bool CheckAnswer() const;
    void Clear();
    void PlaySound(const engine::Ref<engine::SoundSource>& s);
};

}  // namespace hk
