#pragma once
// A key of the keypad: a tap sends "ButtonTapped" with what the key types,
// one character or "ok", to the keypad.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class InputPanelNumButton : public engine::Component {
public:
    std::string v;

    static void describe(engine::ClassInfo<InputPanelNumButton>& c);
    static void validate(InputPanelNumButton& b, engine::Diagnostics& d);
    void onTap() override;
};

// A text cut into its characters (UTF-8 sequences), one per display cell.
std::vector<std::string> splitCharacters(const std::string& text);

}  // namespace hk
