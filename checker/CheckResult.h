#pragma once
// What a room check found: the size of the room's state space, the way to
// the ending, every dead end with the taps that lead into it, the hint
// check, what no reachable state uses, the flags used one way only, and
// what went wrong on the way (errors in the log, crashes, a room that never
// came to rest). Everything but `run` is the same for the same room, run
// after run, at any number of processes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hk::check {

// A way through the room from the new game: each step's action, and the
// play script that repeats it from the new game on and ends with the
// expectations that hold where it leads.
struct Path {
    int taps = 0;
    std::vector<std::string> steps;
    std::vector<std::string> script;
};

struct Finding {
    std::string what;
    size_t states = 1;  // how many states (or actions) show it
    Path path;          // the shortest way to one of them
    std::vector<std::string> detail;
    std::vector<uint32_t> edges;  // the actions that show it, while the way is not chosen yet
};

// How the check ran: what varies from run to run.
struct CheckRun {
    double seconds = 0;
    int jobs = 0;
    size_t robots = 0, snapshots = 0;  // game processes started to walk the room, and left to wait
    size_t rounds = 0;                 // times the search came to rest before it was done
    double coordinatorBusy = 0;        // processor seconds of the coordinator itself
};

struct CheckResult {
    std::string room;
    bool loaded = false;
    std::vector<std::string> loadProblems;

    size_t states = 0, actions = 0;
    // Quit and continue: one from every state, and from every moment within
    // an action where the store had changed while the room was still busy
    // or more taps followed (quits); of their stores, those run in a fresh
    // process (the others follow from them, restartsDeduced by a sample).
    size_t restarts = 0, quits = 0, restartsRun = 0, restartsDeduced = 0;
    size_t samplesHeld = 0, samplesFailed = 0;
    size_t newGameQuits = 0;  // moments in the new game's own start: not tried
    CheckRun run;

    bool endingReachable = false;
    Path shortest;                // to the ending
    size_t deadStates = 0;
    std::vector<Finding> deadEnds;  // each way into a dead end
    bool hintsChecked = false;
    size_t hintless = 0;  // states where the player cannot ask for a hint (not checked)
    size_t hintFacts = 0;  // facts the hints' pages state, checked
    std::vector<Finding> hintFailures;
    std::vector<std::string> unusedHotspots, unusedFrames, unusedItems, unseenPanels, unsolvedPanels;
    std::vector<std::string> heldNeverUsed, answersNeverEntered, shownNowhere;
    std::vector<std::string> readNeverWritten, writtenNeverRead;
    std::vector<Finding> errors, crashes, restless, blocked, elsewhere;
    // A known step walked again that led elsewhere: the room kept in memory
    // something that its state leaves out.
    std::vector<Finding> unsteady;

    // No dead end, the ending reachable, every hint pointing at an open
    // step and true where it is shown, no crash and no room that never
    // came to rest.
    bool passed() const {
        return loaded && endingReachable && deadEnds.empty() && hintFailures.empty() && crashes.empty() &&
               restless.empty();
    }
};

}  // namespace hk::check
