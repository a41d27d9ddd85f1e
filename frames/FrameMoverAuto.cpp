/*
 * Picks a frame whenever its object becomes active, trying the entries in list order.
 */
#include "frames/FrameMoverAuto.h"

#include "engine/Object.h"

namespace hk {

void FrameMoverAuto::describe(engine::ClassInfo<FrameMoverAuto>& c) { c.field("frames", &FrameMoverAuto::frames); }
HK_COMPONENT(FrameMoverAuto);

void FrameMoverAuto::becameActive() {
    for (const clsFrames& entry : frames) {
        if (clsRequirement::IsSatisfy(entry.requirement)) {
            entry.frame->setActive(true);
            // Stops at the first match, so later entries that also hold stay untouched.
            break;
        }
    }
    if (engine::Object* selector = parentObject()) selector->setActive(false);
}

}  // namespace hk
