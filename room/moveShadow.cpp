#include "room/moveShadow.h"

#include "engine/Describe.h"
#include "engine/Object.h"

namespace hk {

void moveShadow::describe(engine::ClassInfo<moveShadow>& c) { c.field("target", &moveShadow::target).required(); }
HK_COMPONENT(moveShadow);

void moveShadow::update(float) {
    // A destroyed target leaves the shadow where it is.
    if (!target) return;
    engine::Vec2 at = object().worldPosition();
    float x = target->worldPosition().x;
    // Only a move marks the frame, so a still shadow costs no redraw.
    if (at.x == x) return;
    object().setWorldPosition({x, at.y});
}

}  // namespace hk
