/*
 * Chooses one of five frames on each activation by testing requirement lists from the highest
 * number down, then hides its own object.
 */
#include "frames/FrameSelector.h"

#include "engine/Object.h"

namespace hk {

void FrameSelector::describe(engine::ClassInfo<FrameSelector>& c) {
    c.field("requirement2", &FrameSelector::requirement2);
    c.field("requirement3", &FrameSelector::requirement3);
    c.field("requirement4", &FrameSelector::requirement4);
    c.field("requirement5", &FrameSelector::requirement5);
    c.field("frame1", &FrameSelector::frame1).required();
    c.field("frame2", &FrameSelector::frame2);
    c.field("frame3", &FrameSelector::frame3);
    c.field("frame4", &FrameSelector::frame4);
    c.field("frame5", &FrameSelector::frame5);
}
HK_COMPONENT(FrameSelector);

void FrameSelector::becameActive() {
    // frame1 has no list of its own and serves when no other holds. If requirement5 and
    // requirement3 both hold, frame5 wins, since the tests stop at the first match.
    const engine::Ref<engine::Object>* chosen = &frame1;
    if (clsRequirement::IsSatisfy(requirement5))
        chosen = &frame5;
    else if (clsRequirement::IsSatisfy(requirement4))
        chosen = &frame4;
    else if (clsRequirement::IsSatisfy(requirement3))
        chosen = &frame3;
    else if (clsRequirement::IsSatisfy(requirement2))
        chosen = &frame2;
    (*chosen)->setActive(true);
    object().setActive(false);
}

}  // namespace hk
