/*
 * Pairs each press with a release: onPress() sets isPressed and enlarges the button, and
 * onRelease() acts only on that flag, restores the size and sends.
 */
#include "frames/TapRelayGUI.h"

#include "engine/Engine.h"

namespace hk {

void TapRelayGUI::describe(engine::ClassInfo<TapRelayGUI>& c) {
    describeFields(c);
    c.field("txEn", &TapRelayGUI::txEn).required();
    c.field("txJa", &TapRelayGUI::txJa).required();
}
HK_COMPONENT(TapRelayGUI);

void TapRelayGUI::created() {
    showCaption();
    resolveTarget(object());
}

void TapRelayGUI::languageChanged() { showCaption(); }

void TapRelayGUI::showCaption() {
    // Both captions go off first, so a language switch cannot leave two showing.
    txJa->setActive(false);
    txEn->setActive(false);
    tx = engine().platform().isJapanese() ? txJa : txEn;
    tx->setActive(true);
}

void TapRelayGUI::becameActive() { object().setLocalScale({1, 1}); }

void TapRelayGUI::onPress() {
    if (isPressed) return;
    isPressed = true;
    object().setLocalScale({1.05f, 1.05f});
}

void TapRelayGUI::onRelease() {
    if (!isPressed) return;
    object().setLocalScale({1, 1});
    // Clears isPressed even if send() leaves by an exception.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{isPressed};
    send(object());
}

}  // namespace hk
