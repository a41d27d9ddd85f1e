/*
 * Sends a key's text to the keypad, and cuts texts into characters for both the key check here and
 * the keypad's answer.
 */
#include "panels/InputPanelNumButton.h"

#include "engine/Describe.h"
#include "engine/Messages.h"

namespace hk {

void InputPanelNumButton::describe(engine::ClassInfo<InputPanelNumButton>& c) {
    c.field("v", &InputPanelNumButton::v).required();
    c.validates(&InputPanelNumButton::validate);
}
HK_COMPONENT(InputPanelNumButton);

void InputPanelNumButton::validate(InputPanelNumButton& b, engine::Diagnostics& d) {
    if (b.v != "ok" && splitCharacters(b.v).size() != 1)
        d.error(b.object().where(), b.object().name() + ": a key types one character or \"ok\", not '" + b.v + "'");
}

void InputPanelNumButton::onTap() { engine::send(parentObject(), "ButtonTapped", v); }

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    // Each pass takes a whole character: "aé" is three bytes and gives two entries, of one and two
    // bytes. An empty text gives none, so a key without text fails the check above.
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace hk
