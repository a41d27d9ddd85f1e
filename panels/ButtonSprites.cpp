/*
 * Holds scene data only; FaceButton::Init copies the list from here.
 */
#include "panels/ButtonSprites.h"

#include "engine/Describe.h"

namespace hk {

void ButtonSprites::describe(engine::ClassInfo<ButtonSprites>& c) { c.field("sprites", &ButtonSprites::sprites); }
HK_COMPONENT(ButtonSprites);

}  // namespace hk
