#pragma once
// The error boundary: every call from the engine into game code goes through
// guarded(). An exception ends that call only; it is logged at error level
// and play goes on with the next event, the state left as it was.

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

template <class F>
bool guarded(std::string_view where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string(e.what()) + " (in " + std::string(where) + ")");
    }
    return false;
}

}  // namespace engine
