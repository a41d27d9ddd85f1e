#pragma once
// The room checker: explores every state of a room that a player can reach
// from a new game, through the real game, merging equal states, and reports
// what it found (CheckResult).
//
// This process coordinates (Coordinator): it keeps the graph of states and
// actions and runs no game itself. Robots, game processes of their own
// (RoomProcess), walk the room action by action; the coordinator tells each
// what to try next, the untried actions of its state first, then those of
// the nearest state of the same progress, walking it there along known
// steps. A step that changes progress cannot be walked back, so each
// progress keeps a snapshot process, from which a new robot is forked to go
// on there. At most `jobs` robots run at once. The analyses (StateGraph)
// run on the graph once the room is explored.
//
// Reductions, each exact or stated in the report:
//  - The selected item is not part of a state: every action selects first.
//    A tap is tried with no item selected, and again with an item selected
//    only when the tap asked about that item (or about the selection).
//  - The bomb's countdown counts as running or not; its time left does not.
//    The explosion (a wrong STOP, the countdown running out) is explored the
//    first time each is offered, and only then.
//  - A restart (quit and continue) is tried from every state whose memory
//    differs from its store (a running countdown, a defused bomb, a view
//    the store does not record, a flag or item not saved) and from one
//    state of each progress; where that sample does not resume the same
//    state, from every state of that progress.

#include "checker/CheckOptions.h"
#include "checker/CheckResult.h"

namespace hk::check {

class RoomChecker {
public:
    explicit RoomChecker(CheckOptions options) : options_(std::move(options)) {}
    CheckResult run();

private:
    CheckOptions options_;
};

}  // namespace hk::check
