#pragma once
// By-name messages: an operation name and at most one argument, delivered at
// once to every component of the target object that declares an operation of
// that name, in the order the components were added. Each receiver runs in
// its own error boundary, so the sender always goes on. With no receiver the
// missing-receiver error is logged and nothing else happens.

#include <string_view>

#include "engine/Value.h"

namespace engine {

class Object;

// Returns the number of components that received the message.
int send(Object& target, std::string_view operation, const Value& arg = {});

// For a target held by reference: an empty reference is an error of the
// sender (a send to an object that does not exist) and throws.
int send(const Ref<Object>& target, std::string_view operation, const Value& arg = {});
int send(Object* target, std::string_view operation, const Value& arg = {});

}  // namespace engine
