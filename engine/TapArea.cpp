/*
 * Registers both components' fields, and works out a tap area's world rectangle and whether it
 * belongs to an overlay.
 */
#include "engine/TapArea.h"

#include "engine/Describe.h"

namespace engine {

void TapArea::describe(ClassInfo<TapArea>& c) {
    c.field("size", &TapArea::size);
    c.field("offset", &TapArea::offset);
    c.field("enabled", &TapArea::enabled);
    c.field("order", &TapArea::order);
    c.field("key", &TapArea::key);
}
HK_COMPONENT(TapArea);

void Canvas::describe(ClassInfo<Canvas>& c) { c.field("order", &Canvas::order); }
HK_COMPONENT(Canvas);

Rect TapArea::worldRect() const {
    Vec2 s = object().worldScale();
    Vec2 c = object().worldPosition() + offset * s;
    // abs keeps a negative, mirroring scale from giving the rectangle a negative size.
    float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

// The object itself counts, not just its ancestors.
bool TapArea::onOverlay() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (o->get<Canvas>()) return true;
    return false;
}

}  // namespace engine
