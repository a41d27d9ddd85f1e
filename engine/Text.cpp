/*
 * Registers a label's fields and changes them through setters that mark the scene changed only
 * when the value differs.
 */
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
    // Assigning the public field directly would skip markChanged.
    if (text == t) return;
    text = t;
    object().scene().markChanged();
}

void Text::setFontSize(float s) {
    if (fontSize == s) return;
    fontSize = s;
    object().scene().markChanged();
}

namespace {
// After setOrder(3), a second setOrder(3) returns at once, while setOrder(4) stores 4 and marks
// the scene. T is deduced from both field and value, so their types must match.
template <class T>
void assign(Text& t, T& field, const T& value) {
    if (field == value) return;
    field = value;
    t.object().scene().markChanged();
}
}  // namespace

void Text::setColor(const Color& c) { assign(*this, color, c); }
void Text::setAlign(TextAlign a) { assign(*this, align, a); }
void Text::setSize(Vec2 box) { assign(*this, size, box); }
void Text::setOrder(int o) { assign(*this, order, o); }
void Text::setBold(bool b) { assign(*this, bold, b); }

}  // namespace engine
