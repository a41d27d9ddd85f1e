#include "checker/Restarts.h"

#include <algorithm>

namespace hk::check {

void Restarts::addState(uint32_t state, Hash hash, uint32_t progress, uint64_t memory, Hash store, bool fresh) {
    if (states_.size() <= state) states_.resize(state + 1);
    StateInfo& st = states_[state];
    st = {hash, store, progress, {progress, memory}, fresh};
    StoreInfo& s = stores_[store];
    s.states.push_back(state);
    if (fresh) {
        ++s.freshStates;
        classes_[st.group].states.push_back(state);
    }
    if (s.known) {
        st.resolved = true;
        resolvedStates_.push_back({state, s.result, !s.deduced});
    } else {
        openStates_.push_back(state);
    }
}

uint32_t Restarts::addMoment(Hash store, StoreContent content) {
    uint32_t id = uint32_t(moments_.size());
    StoreInfo& s = stores_[store];
    s.moments.push_back(id);
    moments_.push_back({store, {}, s.known});
    if (s.known) {
        resolvedMoments_.push_back({id, s.result, !s.deduced});
    } else {
        moments_.back().content = std::move(content);
        openMoments_.push_back(id);
    }
    return id;
}

StoreContent Restarts::takeContent(uint32_t moment) { return std::move(moments_.at(moment).content); }

// Every state and moment of a store whose restart is known now.
void Restarts::resolveFrom(StoreInfo& s) {
    for (uint32_t st : s.states)
        if (!states_[st].resolved) {
            states_[st].resolved = true;
            resolvedStates_.push_back({st, s.result, !s.deduced});
        }
    for (uint32_t m : s.moments)
        if (!moments_[m].resolved) {
            moments_[m].resolved = true;
            moments_[m].content = {};
            resolvedMoments_.push_back({m, s.result, !s.deduced});
        }
}

void Restarts::ran(Hash store, Result result) {
    StoreInfo& s = stores_[store];
    s.known = true;
    s.queued = false;
    s.result = std::move(result);
    if (s.sample)
        for (uint32_t st : s.states) {
            ClassInfo& c = classes_[states_[st].group];
            if (c.sample != st) continue;
            c.verdict = s.result.to == st ? Verdict::Held : Verdict::Failed;
            c.script = s.result.script;
        }
    resolveFrom(s);
}

void Restarts::queue(StoreInfo& s, const Hash& store, Run run, std::vector<Run>& runs) {
    if (s.queued || s.known) return;
    s.queued = true;
    run.store = store;
    runs.push_back(run);
    ++runs_;
}

// A state of fresh memory in a class whose sample held restarts into
// itself; so does every state with its store (of two of fresh memory with
// one store in such classes, into the one of least hash).
bool Restarts::deduceHeld() {
    bool any = false;
    for (uint32_t id : openStates_) {
        StateInfo& st = states_[id];
        if (st.resolved || !st.fresh || classes_[st.group].verdict != Verdict::Held) continue;
        StoreInfo& s = stores_[st.store];
        if (s.known || s.queued) continue;
        uint32_t to = id;
        for (uint32_t other : s.states) {
            const StateInfo& o = states_[other];
            if (o.fresh && classes_[o.group].verdict == Verdict::Held && o.hash < states_[to].hash) to = other;
        }
        s.known = s.deduced = true;
        s.result = {to, classes_[states_[to].group].script};
        resolveFrom(s);
        any = true;
    }
    return any;
}

std::vector<Restarts::Run> Restarts::decide() {
    // What follows first, to the end; then each kind of run in turn, each
    // chosen from sets: nothing may depend on the order states were found in.
    while (deduceHeld()) {
    }
    std::vector<Run> runs;
    auto open = [this](uint32_t id) { return !states_[id].resolved && !stores_[states_[id].store].queued; };
    // A class whose sample failed waits a round first: where its sample
    // led, the others' twins of a class that holds are often found.
    std::vector<uint32_t> waiting;
    for (uint32_t id : openStates_) {
        if (!open(id) || !states_[id].fresh) continue;
        ClassInfo& c = classes_[states_[id].group];
        if (c.verdict != Verdict::Failed) continue;
        if (c.waited) queue(stores_[states_[id].store], states_[id].store, {{}, id}, runs);
        else waiting.push_back(id);
    }
    for (uint32_t id : openStates_) {
        if (!open(id) || !states_[id].fresh) continue;
        ClassInfo& c = classes_[states_[id].group];
        if (c.verdict != Verdict::Undecided) continue;
        uint32_t sample = kNone;
        for (uint32_t f : c.states)
            if (open(f) && (sample == kNone || states_[f].hash < states_[sample].hash)) sample = f;
        if (sample == kNone) continue;
        c.verdict = Verdict::Pending;
        c.sample = sample;
        StoreInfo& ss = stores_[states_[sample].store];
        ss.sample = true;
        queue(ss, states_[sample].store, {{}, sample}, runs);
    }
    std::map<uint32_t, uint32_t> firstUnlike;  // by progress: its state of unlike memory to run first
    for (uint32_t id : openStates_) {
        const StateInfo& st = states_[id];
        if (!open(id) || st.fresh || stores_[st.store].freshStates > 0) continue;  // a twin of fresh memory decides
        if (staged_[st.progress]) {
            queue(stores_[st.store], st.store, {{}, id}, runs);
            continue;
        }
        auto [first, none] = firstUnlike.try_emplace(st.progress, id);
        if (!none && st.hash < states_[first->second].hash) first->second = id;
    }
    for (auto& [progress, id] : firstUnlike) {
        staged_[progress] = true;
        queue(stores_[states_[id].store], states_[id].store, {{}, id}, runs);
    }
    for (uint32_t id : openMoments_) {
        MomentInfo& m = moments_[id];
        StoreInfo& s = stores_[m.store];
        if (!m.resolved && !s.queued && s.freshStates == 0) queue(s, m.store, {{}, kNone, id}, runs);
    }
    for (uint32_t id : waiting) classes_[states_[id].group].waited = true;
    if (runs.empty())  // nothing else to wait for
        for (uint32_t id : waiting) queue(stores_[states_[id].store], states_[id].store, {{}, id}, runs);
    std::erase_if(openStates_, [this](uint32_t id) { return states_[id].resolved; });
    std::erase_if(openMoments_, [this](uint32_t id) { return moments_[id].resolved; });
    return runs;
}

size_t Restarts::samples(bool held) const {
    Verdict want = held ? Verdict::Held : Verdict::Failed;
    return size_t(std::count_if(classes_.begin(), classes_.end(), [want](auto& c) { return c.second.verdict == want; }));
}

}  // namespace hk::check
