/*
 * Binds Hints to its scene field, without marking it required.
 */
#include "hints/HintCheck.h"

#include "engine/Describe.h"

namespace hk {

void HintCheck::describe(engine::ClassInfo<HintCheck>& c) { c.field("Hints", &HintCheck::Hints); }
HK_COMPONENT(HintCheck);

}  // namespace hk
