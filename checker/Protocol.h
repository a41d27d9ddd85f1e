#pragma once
// The messages between the room checker's coordinator and the game
// processes. Every game process connects to the coordinator on its own and
// first says who it is (kHello). Three kinds of game process:
//
//   the template   builds the room once and forks a fresh game process
//                  for the new game and for every restart run for real;
//   a robot        stands in one state and does what the coordinator asks:
//                  walks known steps and tries an action (and reports where
//                  it led), describes its state, leaves a snapshot of itself;
//   a snapshot     waits in one state, and forks a robot there when asked.
//
// The fields of each message, in order, are written and read in
// RoomProcess.cpp and Search.cpp.

#include <cstdint>

namespace hk::check {

enum MessageKind : uint8_t {
    // To the coordinator.
    kReady = 1,   // the template: the room was built (or why not)
    kHello = 2,   // a new process: its role and its ticket or state
    kResult = 3,  // a robot: where its steps (or the restart) led
    kState = 4,   // a robot: what its state holds and the actions to try there
    // From the coordinator.
    kTry = 10,       // to a robot: walk these known steps, then try these actions
    kDescribe = 11,  // to a robot: describe your state, leave a snapshot (if asked), try its first actions
    kSpawn = 13,     // to a snapshot: fork a robot
    kRestart = 14,   // to the template: a fresh process over this store
    kExit = 15,      // to anyone: nothing more to do
};

enum Role : uint8_t { kRoleFresh = 1, kRoleRobot = 2, kRoleSnapshot = 3 };

// How a robot's result came about.
enum ResultKind : uint8_t {
    kTried = 0,     // the steps walked as known, then the action tried
    kDiverged = 1,  // a known step led elsewhere than before
    kArrived = 2,   // a fresh process came into the room over its store
};

}  // namespace hk::check
