#pragma once
// The search of a room check: the graph of states and actions, and what
// each game process does next. A robot is told the untried actions of its
// state first, then walks known steps to the nearest state with one (in its
// progress, else beyond), all in one message. Each progress keeps a
// snapshot from which a new robot is forked where there is work and no
// robot; at most `jobs` robots work at once. Restarts are decided by
// Restarts once the search comes to rest, and run in fresh processes from
// the template; each such round may find new states, and the search goes
// on until a round finds nothing left to run.

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "checker/Action.h"
#include "checker/CheckOptions.h"
#include "checker/CheckResult.h"
#include "checker/ProcessPool.h"
#include "checker/Restarts.h"
#include "checker/RoomState.h"
#include "checker/StateGraph.h"

namespace hk::check {

class Message;

class Search : public ProcessPool::Events {
public:
    static constexpr uint32_t kNone = 0xffffffff;
    Search(const CheckOptions& o, CheckResult& r, ProcessPool& pool, int jobs);

    void message(int fd, Message& m) override;
    void closed(int fd) override;
    // Keeps `jobs` processes at work.
    void schedule();
    // Something is under way, or waits to start.
    bool busy() const;
    // At rest: the restarts that follow, or run next; false when none is
    // left to run and the room is explored.
    bool nextRound();
    bool failed() const { return failed_; }
    // "1234 states (56 progresses), 7890 actions, 8 robots at work".
    std::string progressLine() const;
    // Into the result: the figures of the search itself.
    void finish();

    StateGraph graph;
    // Steps that led elsewhere when walked again: the state expected and
    // the state found, for the finding's detail.
    struct Unsteady {
        size_t finding;
        uint32_t expected, found;
    };
    std::vector<Unsteady> unsteady;

private:
    enum class Status : uint8_t { Untried, Claimed, Done, Later };  // Later: a restart, for Restarts
    struct Try {
        uint32_t action;
        std::string item;
        Status status = Status::Untried;
    };
    struct StateWork {
        uint32_t progress = kNone;
        bool described = false;
        bool marked = false;  // walkable from a snapshot of its progress
        std::vector<Action> actions;
        std::vector<Try> tries;
        size_t firstUntried = 0;
        std::vector<uint32_t> out, in;  // edges from here, and to here
        // The store, as what differs from the flags: for a restart run for real.
        std::vector<std::pair<std::string, int32_t>> storeInts;
        std::vector<uint32_t> storeAbsent;
        std::vector<std::pair<std::string, std::string>> storeTexts;
        uint32_t restartEdge = kNone;
    };
    struct Progress {
        std::vector<uint32_t> states, snapshots;
        int robots = 0;  // standing in it or on their way there
        int snapshotsComing = 0, inFlight = 0, spawning = 0;
        size_t untried = 0;
    };
    enum class Kind { Unknown, Template, Fresh, Robot, Snapshot };
    struct Process {
        Kind kind = Kind::Unknown;
        uint32_t state = kNone;     // where it stands
        uint32_t counted = kNone;   // the progress it counts in
        uint32_t ticket = kNone;    // what it does now
        int spawns = 0;             // a snapshot: robots asked of it, not yet come
    };
    struct Ticket {
        uint32_t state = kNone;        // where the tries are (kNone: the new game, a restart)
        std::vector<uint32_t> tries;   // tried in turn while each leads back there
        std::vector<uint32_t> route;   // known edges walked first
        std::vector<uint32_t> home;    // known edges that lead back there
        RoomState::Hash store{0, 0};               // a restart's store
        uint32_t moment = kNone;                   // whose store it is, when a moment's
        bool restart = false;
        bool resolved = false;
    };
    struct Moment {
        uint32_t from, tryIndex, index;  // the try it belongs to, and which of its moments
        std::string label;
        std::vector<std::string> script;
        uint32_t taps;
        uint32_t edge = kNone;
    };
    struct Details;

    void onReady(int fd, Message& m);
    void onHello(int fd, Message& m);
    void onResult(int fd, Message& m);
    void onState(int fd, Message& m);
    void assign(int fd);
    void leave(int fd);
    void count(Process& p, uint32_t progress);
    void retireIfDone(uint32_t progress);
    void mark(uint32_t state);
    bool findWork(uint32_t from, bool beyond, std::vector<uint32_t>* route, uint32_t* target);
    std::vector<uint32_t> stepsHome(uint32_t target);
    bool walkable(uint32_t edge) const;
    uint32_t untriedAt(uint32_t state);
    void claim(uint32_t state, uint32_t tryIndex);
    void unclaim(uint32_t state, uint32_t tryIndex);
    uint32_t restartTry(uint32_t state) const;
    void noteOutcome(const Details& d, const std::string& scene, uint32_t edge);
    struct Step;
    void tried(uint32_t state, uint32_t tryIndex, uint32_t to, Step& step);
    void diverged(uint32_t known, uint32_t to, Step& step);
    void addTry(uint32_t state, uint32_t action, std::string item, Status status = Status::Untried);
    uint32_t addEdge(uint32_t from, uint32_t to, uint32_t tryIndex, uint32_t moment, const std::string& label,
                     const std::vector<std::string>& script, uint32_t taps, bool restart,
                     const std::vector<std::string>& selected = {});
    void applyRestarts();
    void note(std::vector<Finding>& list, const std::string& what, uint32_t edge);
    std::string label(uint32_t state, uint32_t tryIndex) const;
    uint32_t stateOf(const RoomState::Hash& hash, const RoomState::Hash& progress);
    StoreContent storeOf(uint32_t state) const;

    const CheckOptions& o_;
    CheckResult& r_;
    ProcessPool& pool_;
    int jobs_;
    int template_ = -1;
    std::unordered_map<int, Process> processes_;
    std::unordered_map<RoomState::Hash, uint32_t, RoomState::HashOfHash> states_, progressIds_;
    std::vector<StateWork> work_;
    std::vector<Progress> progress_;
    std::vector<uint32_t> edgeTry_;      // the try each edge came from
    std::vector<char> unsteadyEdge_;     // led elsewhere when walked again: not walked any more
    std::vector<Ticket> tickets_;
    Restarts restarts_;
    std::vector<Moment> moments_;
    std::deque<Restarts::Run> toRun_;    // restarts to run for real, in order
    std::set<uint32_t> wanting_;         // progresses that may want a robot
    std::unordered_map<uint32_t, int> snapshotFd_;  // the connection of each snapshot, by its state
    std::unordered_map<uint32_t, int> snapshotAsked_;  // snapshots asked for and not come, by state: the robot asked
    std::unordered_map<uint64_t, std::vector<uint32_t>> flagNames_;  // flag ids by the robots' name lists
    int robots_ = 0, starting_ = 0, snapshotting_ = 0;
    bool failed_ = false, rootDone_ = false;
    std::map<std::string, size_t> findingIndex_;
    std::vector<uint32_t> stamp_, via_;  // the searches over the graph
    uint32_t stampNow_ = 0;
    uint32_t noItem_ = 0;  // the interned empty text
};

}  // namespace hk::check
