#pragma once
// The argument of a by-name message: none, a text, a 32-bit integer or an
// object reference.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/Ref.h"

namespace engine {

class Object;

enum class ArgKind { None, Text, Int, Object };

using Value = std::variant<std::monostate, std::string, int32_t, Ref<Object>>;

inline ArgKind kindOf(const Value& v) { return static_cast<ArgKind>(v.index()); }

const char* argKindName(ArgKind k);

}  // namespace engine
