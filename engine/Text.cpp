#include "engine/Text.h"

#include "engine/Scene.h"

namespace engine {

void Text::describe(ClassInfo<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
    c.field("align", &Text::align);
    c.field("size", &Text::size);
    c.field("order", &Text::order);
    c.field("bold", &Text::bold);
}
HK_COMPONENT(Text);

void Text::setText(const std::string& t) {
    if (text == t) return;
    text = t;
    object().scene().markChanged();
}

void Text::setFontSize(float s) {
    if (fontSize == s) return;
    fontSize = s;
    object().scene().markChanged();
}

}  // namespace engine
