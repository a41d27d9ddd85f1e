/*
 * Binds frameNum to its scene field; the member starts at 0.
 */
#include "hints/HintSelector.h"

#include "engine/Describe.h"

namespace hk {

void HintSelector::describe(engine::ClassInfo<HintSelector>& c) { c.field("frameNum", &HintSelector::frameNum); }
HK_COMPONENT(HintSelector);

}  // namespace hk
