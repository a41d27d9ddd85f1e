#pragma once
// Which restarts (quit and continue) a room check runs for real, and what
// each of the others leads to. A restart reads nothing but the store, so
// every state and every moment with the same store restarts alike: each
// store is run at most once.
//
// A state whose memory holds nothing the store lacks (fresh memory)
// restarts into itself, if its room loads as it was left. States are
// sampled by class: one progress, and alike in what only memory keeps (the
// panel buttons out of view). One state of each class is run for real, its
// sample (the one of least hash among the class's states known when the
// sample is chosen); where it restarts into itself, so do the others of
// its class; where it does not, every one of the class is run, unless a
// state of a class that held has its store (they are run a round later, so
// that where the sample led, such states can be found first).
//
// Every other store (a state with memory the store lacks, a moment within
// an action) is run for real unless a state of fresh memory has it; of the
// states, one of each progress a round at first (its state of least hash),
// the rest of that progress in the next: what the first leads to is often
// where the others' twins of fresh memory are.
//
// Decisions wait until the search is at rest (decide), so that they depend
// on what the room holds, never on the order the search found it in.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "checker/RoomState.h"
#include "checker/StoreContent.h"

namespace hk::check {

class Restarts {
public:
    static constexpr uint32_t kNone = 0xffffffff;
    using Hash = RoomState::Hash;

    // Where a restart led (a state, or none: StateGraph::kNowhere and the
    // like), by the script lines of the fresh process's coming in.
    struct Result {
        uint32_t to = kNone;
        std::vector<std::string> script;
    };
    struct Resolved {
        uint32_t id;  // the state or the moment
        Result result;
        bool real;  // run for real, or it follows from a sample
    };
    struct Run {
        Hash store;
        uint32_t state = kNone;   // the store is this state's ...
        uint32_t moment = kNone;  // ... or this moment's
    };

    // A state described: its progress, what only its memory keeps, its
    // store, and whether its memory holds nothing the store lacks.
    void addState(uint32_t state, Hash hash, uint32_t progress, uint64_t memory, Hash store, bool fresh);
    // A moment to quit at within an action, with the store as it stood.
    uint32_t addMoment(Hash store, StoreContent content);
    // A store's restart was run: every state and moment with it follows.
    void ran(Hash store, Result result);
    // At rest: what follows from what is known, and which stores to run.
    std::vector<Run> decide();

    // What was resolved since the last look.
    std::vector<Resolved> takeStates() { return std::move(resolvedStates_); }
    std::vector<Resolved> takeMoments() { return std::move(resolvedMoments_); }
    // A moment's store, for its run (kept until then).
    StoreContent takeContent(uint32_t moment);

    size_t runs() const { return runs_; }
    size_t samples(bool held) const;
    bool unresolved() const { return !openStates_.empty() || !openMoments_.empty(); }

private:
    enum class Verdict { Undecided, Pending, Held, Failed };
    using Class = std::pair<uint32_t, uint64_t>;  // progress, memory
    struct StoreInfo {
        bool known = false, queued = false;
        Result result;
        bool deduced = false;  // the result follows from a sample
        std::vector<uint32_t> states, moments;
        uint32_t freshStates = 0;  // of fresh memory among them
        bool sample = false;       // run as its class's sample
    };
    struct StateInfo {
        Hash hash, store;
        uint32_t progress = 0;
        Class group{0, 0};
        bool fresh = false, resolved = false;
    };
    struct MomentInfo {
        Hash store;
        StoreContent content;
        bool resolved = false;
    };
    struct ClassInfo {
        Verdict verdict = Verdict::Undecided;
        uint32_t sample = kNone;
        std::vector<std::string> script;  // the sample's coming in
        std::vector<uint32_t> states;     // its states (all of fresh memory)
        bool waited = false;              // failed, and a round has passed since
    };
    void resolveFrom(StoreInfo& s);
    bool deduceHeld();
    void queue(StoreInfo& s, const Hash& store, Run run, std::vector<Run>& runs);

    std::unordered_map<Hash, StoreInfo, RoomState::HashOfHash> stores_;
    std::vector<StateInfo> states_;  // by state id
    std::vector<MomentInfo> moments_;
    std::map<Class, ClassInfo> classes_;
    std::map<uint32_t, bool> staged_;  // progresses whose first state of unlike memory was run
    std::vector<uint32_t> openStates_, openMoments_;
    std::vector<Resolved> resolvedStates_, resolvedMoments_;
    size_t runs_ = 0;
};

}  // namespace hk::check
