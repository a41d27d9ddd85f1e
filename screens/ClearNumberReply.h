#pragma once
// The clear-number service's answer: the player's place as decimal text,
// white space around it allowed. Only a positive whole number that fits 32
// bits is a place; anything else (0 and negative numbers too) is none.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hk {

std::optional<int32_t> parseClearNumberReply(std::string_view body);

}  // namespace hk
