/*
 * Saves the label's scene text and size at the start, then lays the Japanese values over them. A
 * language switch puts the saved values back for English or lays the Japanese ones on again.
 */
#include "presentation/UILocalizerText.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Text.h"

namespace hk {

void UILocalizerText::describe(engine::ClassInfo<UILocalizerText>& c) {
    c.field("textJapanese", &UILocalizerText::textJapanese);
    c.field("fontSize_Ja", &UILocalizerText::fontSize_Ja);
    c.validates([](UILocalizerText& l, engine::Diagnostics& d) {
        // Without one, only a Japanese device would find out, and only by an error.
        if (!l.object().get<engine::Text>())
            d.error(l.object().where(), l.object().name() + ": UILocalizerText needs a Text on the same object");
    });
}
HK_COMPONENT(UILocalizerText);

void UILocalizerText::started() {
    engine::Text* label = object().get<engine::Text>();
    txt = label ? label->ref<engine::Text>() : engine::Ref<engine::Text>();
    // Both must be saved before apply, which may overwrite them on the label.
    sceneText_ = txt->text;
    sceneFontSize_ = txt->fontSize;
    apply();
}

void UILocalizerText::languageChanged() {
    // One that has not started chooses when it starts.
    if (!hasStarted()) return;
    if (!engine().platform().isJapanese()) {
        txt->setText(sceneText_);
        txt->setFontSize(sceneFontSize_);
    }
    // After a switch to English this returns at once, leaving the restored values.
    apply();
}

// Text and size are independent: an empty text or a size below 1 leaves that part as the scene set
// it.
void UILocalizerText::apply() {
    if (!engine().platform().isJapanese()) return;
    if (!textJapanese.empty()) txt->setText(textJapanese);
    if (fontSize_Ja >= 1) txt->setFontSize(float(fontSize_Ja));
}

}  // namespace hk
