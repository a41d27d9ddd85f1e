#pragma once
// A text label: a box at its object's place in which the text is drawn with
// a font size, colour and alignment, wrapping at the box's width.

#include <string>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<const char*, TextAlign> values[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 40;      // design pixels
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    Vec2 size{0, 0};          // the box; width 0 means no wrapping
    int order = 0;
    bool bold = false;

    static void describe(ClassInfo<Text>& c);

    // Setters mark the frame for drawing.
    void setText(const std::string& t);
    void setFontSize(float s);
    void setColor(const Color& c);
    void setAlign(TextAlign a);
    void setSize(Vec2 box);
    void setOrder(int o);
    void setBold(bool b);
};

}  // namespace engine
