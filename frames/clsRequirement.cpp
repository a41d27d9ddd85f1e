/*
 * Compares stored flags with required values, either stopping early or reading them all.
 */
#include "frames/clsRequirement.h"

#include "state/Settings.h"

namespace hk {

bool clsRequirement::IsSatisfy(const std::vector<clsRequirement>& req) {
    for (const auto& r : req)
        if (Settings::data.at(r.key) != r.v) return false;
    return true;
}

bool clsRequirement::AllHold(const std::vector<clsRequirement>& req) {
    bool all = true;
    // The lookup stands left of &&, so it runs even after a mismatch.
    for (const auto& r : req) all = (Settings::data.at(r.key) == r.v) && all;
    return all;
}

}  // namespace hk
