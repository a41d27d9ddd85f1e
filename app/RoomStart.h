#pragma once
// --frame and --set: a room started where a room maker works on it. Both go
// into the store before the first scene loads, as play would have written
// them: the flags under their own keys, the frame under "CurrentFrame", so
// the game reads them as it reads saved progress.

#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace hk {

class RoomStart {
public:
    // Before the first scene: writes the flags and the frame.
    static void apply(const Options& o, engine::Engine& e);
    // Once the room shows: the frame asked for must be the one shown; false
    // with the reason (and the frames there are) in `error`.
    static bool shown(const Options& o, engine::Engine& e, std::string& error);
};

}  // namespace hk
