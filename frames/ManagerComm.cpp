/*
 * Keeps one object of a list visible, starting with the first at creation.
 */
#include "frames/ManagerComm.h"

#include "engine/Describe.h"

namespace hk {

void ManagerComm::describe(engine::ClassInfo<ManagerComm>& c) {
    c.field("frames", &ManagerComm::frames);
    c.field("idx", &ManagerComm::idx);
    c.operation("ChangeFrame", &ManagerComm::ChangeFrame);
}
HK_COMPONENT(ManagerComm);

void ManagerComm::created() { ChangeFrame(0); }

void ManagerComm::ChangeFrame(int32_t _idx) {
    for (auto& f : frames) f->setActive(false);
    // Set before the activation below, so code that runs on it already reads the new index.
    idx = _idx;
    frames.at(_idx)->setActive(true);
}

}  // namespace hk
