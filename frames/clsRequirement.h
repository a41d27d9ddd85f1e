#pragma once
// A flag that must hold a value; a list holds when every entry holds, and an
// empty list holds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Describe.h"

namespace hk {

struct clsRequirement {
    static constexpr const char* kRecordName = "clsRequirement";
    std::string key;
    int32_t v = 0;

    static void describe(engine::RecordInfo<clsRequirement>& r) {
        r.field("key", &clsRequirement::key);
        r.field("v", &clsRequirement::v);
    }

    // Reads the flags in order and stops at the first that differs; a flag
    // absent from the map ends the caller (KeyNotFound).
    static bool IsSatisfy(const std::vector<clsRequirement>& req);
    // Reads every flag (the conditional-visibility components test this way).
    static bool AllHold(const std::vector<clsRequirement>& req);
};

using RequirementList = std::vector<clsRequirement>;

}  // namespace hk
