/*
 * Registers a sprite's fields and gives them setters that mark the scene as changed only if the
 * value differs, so setting the same value again asks for no new drawing.
 */
#include "engine/Sprite.h"

#include "engine/Describe.h"
#include "engine/Scene.h"

namespace engine {

void Sprite::describe(ClassInfo<Sprite>& c) {
    c.field("picture", &Sprite::picture);
    c.field("size", &Sprite::size);
    c.field("order", &Sprite::order);
    c.field("color", &Sprite::color);
}
HK_COMPONENT(Sprite);

void Sprite::setPicture(const Picture& p) {
    // Compared before the assignment, which would hide the difference.
    if (picture == p) return;
    picture = p;
    object().scene().markChanged();
}

void Sprite::setColor(const Color& c) {
    if (color == c) return;
    color = c;
    object().scene().markChanged();
}

void Sprite::setSize(Vec2 s) {
    if (size == s) return;
    size = s;
    object().scene().markChanged();
}

void Sprite::setOrder(int o) {
    if (order == o) return;
    order = o;
    object().scene().markChanged();
}

}  // namespace engine
