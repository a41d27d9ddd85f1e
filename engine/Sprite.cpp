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
    if (picture == p) return;
    picture = p;
    object().scene().markChanged();
}

void Sprite::setColor(const Color& c) {
    if (color == c) return;
    color = c;
    object().scene().markChanged();
}

}  // namespace engine
