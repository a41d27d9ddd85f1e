/*
 * Trims the text, then builds the number digit by digit, giving up with nullopt at the first
 * character or size that rules it out.
 */
#include "screens/ClearNumberReply.h"

#include <cctype>
#include <limits>

namespace hk {

std::optional<int32_t> parseClearNumberReply(std::string_view s) {
    // isspace is undefined for negative char values, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v cannot overflow 64 bits however long the text: 2147483647
        // passes, 2147483648 does not.
        if (v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    if (v == 0) return std::nullopt;
    return int32_t(v);
}

}  // namespace hk
