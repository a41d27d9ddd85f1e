#pragma once
// A selector: the moment its object is shown, it shows the first frame of
// its list whose requirements hold and hides the selector frame.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace hk {

struct clsFrames {
    static constexpr const char* kRecordName = "clsFrames";
    engine::Ref<engine::Object> frame;
    RequirementList requirement;
    static void describe(engine::RecordInfo<clsFrames>& r) {
        r.field("frame", &clsFrames::frame);
        r.field("requirement", &clsFrames::requirement);
    }
};

class FrameMoverAuto : public engine::Component {
public:
    std::vector<clsFrames> frames;  // in priority order

    static void describe(engine::ClassInfo<FrameMoverAuto>& c);
    void becameActive() override;
};

}  // namespace hk
