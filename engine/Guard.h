#pragma once
// The error boundary: every call from the engine into game code goes through
// guarded(). An exception ends that call only; it is logged at error level
// and play goes on with the next event, the state left as it was.
//
// `where` names the call for the log: a text, or a callable that makes the
// text. Hooks run every frame for every component, so the engine passes a
// callable and the name is only built when an error is logged.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"

namespace engine {

template <class Where, class F>
bool guarded(Where&& where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        std::string name;
        if constexpr (std::is_invocable_v<Where&>)
            name = where();
        else
            name = std::string_view(where);
        Log::error(std::string(e.what()) + " (in " + name + ")");
    }
    return false;
}

}  // namespace engine
