#pragma once
// The coordinator of a room check (RoomChecker): keeps the graph of states
// and actions, runs no game itself, and tells the game processes
// (RoomProcess) what to do: each robot the next action of its state, or the
// next known step towards the nearest state of its progress with untried
// actions; the snapshots when to fork a robot; the template when to start a
// fresh process for a restart. It keeps at most `jobs` robots at work, and
// decides which restarts run for real (see RoomChecker.h).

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
#include "checker/RoomState.h"
#include "checker/StateGraph.h"

namespace hk::check {

class Message;

class Coordinator {
public:
    static constexpr uint32_t kNone = 0xffffffff;
    Coordinator(const CheckOptions& o, CheckResult& r) : o_(o), r_(r) {}
    // Explores the room to its end; false when it could not (the room did
    // not build, the new game failed), with the reasons in the result.
    bool run();

    StateGraph graph;
    // Steps that led elsewhere when walked again: the state expected and
    // the state found, for the finding's detail.
    struct Unsteady {
        size_t finding;
        uint32_t expected, found;
    };
    std::vector<Unsteady> unsteady;

private:
    struct HashOf {
        size_t operator()(const RoomState::Hash& h) const { return size_t(h.first ^ (h.second * 31)); }
    };
    enum class Status : uint8_t { Untried, Claimed, Done, Skipped };
    struct Try {
        uint32_t action;
        std::string item;
        Status status = Status::Untried;
    };
    struct StateWork {
        uint32_t progress = kNone;
        bool described = false;
        std::vector<Action> actions;
        std::vector<Try> tries;
        size_t firstUntried = 0;
        std::vector<uint32_t> out;  // edges from here
        std::vector<std::pair<uint32_t, int32_t>> ints;  // the store (keys interned), for a restart
        std::vector<std::pair<std::string, std::string>> texts;
        bool memoryDiffers = false;
        RoomState::Hash store{0, 0};  // what a restart starts from
    };
    // A restart depends on nothing but the store: one per store content.
    struct StoreRestart {
        uint32_t result = kNone;
        bool done = false;
        std::vector<uint32_t> waiting;  // states with this store whose restart waits for it
    };
    struct Progress {
        std::vector<uint32_t> states, snapshots;
        int robots = 0, snapshotsComing = 0;
        int inFlight = 0;  // its actions that robots try now
        bool spawning = false;
        size_t untried = 0;
        // Restarts: the sampled state of fresh memory, whether its restart
        // resumed it, and whether one state whose memory differs was
        // restarted for real.
        uint32_t sample = kNone;
        enum class Sample { Waiting, Held, Failed } sampled = Sample::Waiting;
        bool restartEverywhere = false, memoryRestarted = false;
    };
    enum class Kind { Unknown, Template, Fresh, Robot, Snapshot };
    struct Process {
        Kind kind = Kind::Unknown;
        uint32_t state = kNone;  // where it stands
        uint32_t ticket = kNone;  // the action it does now
        std::deque<uint32_t> route;  // known edges to walk
    };
    struct Ticket {
        uint32_t state = kNone, tryIndex = kNone;
        uint32_t expect = kNone;  // walking a known edge: where it must lead
        bool resolved = false;
        bool tried = false;  // a robot tries an untried action of its state
    };

    void accept();
    void receive(int fd);
    void closed(int fd);
    void onReady(int fd, Message& m);
    void onHello(int fd, Message& m);
    void onResult(int fd, Message& m);
    void onState(int fd, Message& m);
    void assign(int fd);
    void balance();
    void leave(int fd);
    void standsNoMore(uint32_t state);
    void retireIfDone(uint32_t progress);
    bool findWork(uint32_t from, std::deque<uint32_t>* route);
    bool reachableFromSnapshot(uint32_t state);
    void addTry(uint32_t state, uint32_t action, std::string item, bool skipped = false);
    void decideRestart(uint32_t state);
    void queueRestart(uint32_t state);
    void restarted(uint32_t state, uint32_t to);
    void resolveLike(uint32_t state);
    void restartEdge(uint32_t state, uint32_t to);
    uint32_t restartTry(uint32_t state) const;
    uint32_t addEdge(uint32_t from, uint32_t to, const std::string& label, const std::vector<std::string>& script,
                     uint32_t taps, uint32_t tryIndex);
    void note(std::vector<Finding>& list, const std::string& what, uint32_t edge);
    std::string label(uint32_t state, uint32_t tryIndex) const;
    void watch(int fd);
    void forget(int fd);
    void send(int fd, const Message& m);
    bool inProgress(uint32_t edge, uint32_t progress) const;

    const CheckOptions& o_;
    CheckResult& r_;
    int epoll_ = -1, listener_ = -1, template_ = -1;
    std::string socket_;
    std::unordered_map<int, Process> processes_;
    std::unordered_map<RoomState::Hash, uint32_t, HashOf> states_, progressIds_;
    std::vector<StateWork> work_;
    std::vector<Progress> progress_;
    std::vector<uint32_t> edgeTry_;  // the try each edge came from
    std::vector<char> unsteadyEdge_;  // led elsewhere when walked again: not walked any more
    std::vector<Ticket> tickets_;
    std::deque<uint32_t> restarts_;  // states whose restart waits
    std::unordered_map<RoomState::Hash, StoreRestart, HashOf> restartsByStore_;
    std::unordered_map<RoomState::Hash, uint32_t, HashOf> freshByStore_;  // a state of fresh memory per store
    std::unordered_map<RoomState::Hash, std::vector<uint32_t>, HashOf> deferred_;  // restarts that wait for one
    std::set<uint32_t> wanting_;     // progresses that may want a robot
    std::unordered_map<uint32_t, int> snapshotFd_;  // the connection of each snapshot, by its state
    int jobs_ = 1, robots_ = 0, starting_ = 0, snapshotting_ = 0;
    bool failed_ = false, rootDone_ = false;
    std::map<int, bool> explosionTried_;  // by action kind
    std::map<std::string, size_t> findingIndex_;
    std::vector<uint32_t> stamp_;  // marks of the searches over the graph
    uint32_t stampNow_ = 0;
};

}  // namespace hk::check
