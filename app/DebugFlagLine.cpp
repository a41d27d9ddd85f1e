/*
 * Hands its key to the scene's overlay, which does the toggling; an empty key does nothing.
 */
#include "app/DebugFlagLine.h"

#include "app/DebugOverlay.h"
#include "engine/Describe.h"

namespace hk {

void DebugFlagLine::describe(engine::ClassInfo<DebugFlagLine>&) {}
HK_COMPONENT(DebugFlagLine);

void DebugFlagLine::onTap() {
    if (!key.empty()) DebugOverlay::of(engine()).toggleFlag(key);
}

}  // namespace hk
