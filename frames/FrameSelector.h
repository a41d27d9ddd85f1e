#pragma once
// A selector frame: shows frame5 if requirement5 holds, else frame4, 3 or 2
// by their lists, else frame1; then hides itself. An empty list holds.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace hk {

class FrameSelector : public engine::Component {
public:
    RequirementList requirement2, requirement3, requirement4, requirement5;
    engine::Ref<engine::Object> frame1, frame2, frame3, frame4, frame5;

    static void describe(engine::ClassInfo<FrameSelector>& c);
    void becameActive() override;
};

}  // namespace hk
