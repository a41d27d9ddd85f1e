#pragma once
// A picture drawn at its object's place, centred, turned and scaled with it.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

template <class T>
class ClassInfo;

class Sprite : public Component {
public:
    Picture picture;     // empty: draws nothing
    Vec2 size{0, 0};     // design pixels; 0 takes the picture's own size
    int order = 0;       // higher draws above
    Color color;         // tint and opacity

    static void describe(ClassInfo<Sprite>& c);

    // Setters mark the frame for drawing; write the fields directly only
    // while the scene is being built.
    void setPicture(const Picture& p);
    void setColor(const Color& c);
    void setSize(Vec2 s);
    void setOrder(int o);
};

}  // namespace engine
