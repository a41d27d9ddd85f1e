#pragma once
// The game side of a room check: the processes that run the real room (see
// checker/Protocol.h for their roles). A robot walks the room in its own
// process, action after action; where the room can only go on (a puzzle
// solved, an item used) a snapshot left behind lets another robot start
// again from there. A fork copies the whole game process, so a robot
// forked from a snapshot starts from exactly its state, in memory as in the
// store.

#include <string>

#include "checker/CheckOptions.h"

namespace hk::check {

class RoomProcess {
public:
    // Runs the template until the coordinator says exit; never returns.
    [[noreturn]] static void runTemplate(const CheckOptions& options, const std::string& socket);
};

}  // namespace hk::check
