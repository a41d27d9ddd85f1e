#pragma once
// The analyses of an explored room (StateGraph), into its result: the
// ending and the states from which it is out of reach (dead ends), the
// hint check (every hint names an open step, and what its pages state
// holds where it is chosen), what no state uses (hotspots, frames, items
// held but never used, panels, answers never entered, flags no view
// shows), and the way to each finding. Every choice among ties is made by
// the graph's order (StateGraph::before), so the result does not depend on
// the order the room was explored in.

#include "checker/CheckResult.h"
#include "checker/StateGraph.h"

namespace hk::check {

class Analysis {
public:
    static void run(const StateGraph& g, CheckResult& r);

private:
    static void deadEnds(const StateGraph& g, const std::vector<char>& live, const StateGraph::Shortest& sh,
                         CheckResult& r);
    // These two spread their work over `threads` threads.
    static void openSteps(const StateGraph& g, const std::vector<char>& live, const StateGraph::Shortest& sh,
                          CheckResult& r, int threads);
    static void hintFacts(const StateGraph& g, const StateGraph::Shortest& sh, CheckResult& r);
    static void unused(const StateGraph& g, CheckResult& r);
    static void shownNowhere(const StateGraph& g, CheckResult& r, int threads);
    static void ways(const StateGraph& g, const StateGraph::Shortest& sh, std::vector<Finding>& list);
};

}  // namespace hk::check
