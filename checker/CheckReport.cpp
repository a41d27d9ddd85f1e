/*
 * Turns a finished CheckResult into two reports: a text for people and a JSON object for programs.
 * Both entry points only read the result and write to the stream they are given; the small helpers
 * above them hold no state. The text stops early when the room was not built and cuts long lists
 * of findings short, while the JSON writes its whole set of keys and every finding in each case.
 * Both take their verdict from CheckResult::passed(), so they cannot disagree.
 */
#include "checker/CheckReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

namespace hk::check {

namespace {

using Json = nlohmann::ordered_json;

// Bounds the text only: findingsJson writes all of them, which is why the closing line of a cut
// list points to the JSON report.
constexpr size_t kShown = 10;  // findings of one kind written out in the text

// The format must take exactly one double, as "%.1f" does: 12.34 gives "12.3". snprintf cuts the
// result at 63 characters rather than writing past the buffer.
std::string number(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// An empty list still gets its line, ending in "none", so the reader sees that the question was
// asked. This differs from findings(), which writes nothing at all when empty.
void list(std::ostream& out, const char* title, const std::vector<std::string>& items) {
    out << title << ": ";
    if (items.empty()) {
        out << "none\n";
        return;
    }
    // The separator goes before every item but the first, so a, b and c come out as "a, b, c" with
    // nothing trailing.
    for (size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << items[i];
    out << "\n";
}

// Writes the way to a finding below its line, with the steps numbered from 1. A path without steps
// is the new game itself, which reads "after 0 taps: (the new game)" when its taps are 0 too.
void steps(std::ostream& out, const Path& p) {
    out << "    after " << p.taps << " taps:";
    if (p.steps.empty()) out << " (the new game)";
    out << "\n";
    for (size_t i = 0; i < p.steps.size(); ++i) out << "      " << (i + 1) << ". " << p.steps[i] << "\n";
}

// The title carries the full count even when the list is cut: with 13 findings it says (13), ten
// are written out and the last line says "... and 3 more". Pass withPath where the way there is
// needed to understand the finding.
void findings(std::ostream& out, const char* title, const std::vector<Finding>& fs, bool withPath) {
    if (fs.empty()) return;
    out << title << " (" << fs.size() << "):\n";
    for (size_t i = 0; i < fs.size() && i < kShown; ++i) {
        const Finding& f = fs[i];
        out << "  - " << f.what;
        // One state is the default of Finding::states, so the count is worth showing only above
        // that.
        if (f.states > 1) out << " [" << f.states << " states]";
        for (auto& d : f.detail) out << "; " << d;
        out << "\n";
        if (withPath) steps(out, f.path);
    }
    if (fs.size() > kShown) out << "  ... and " << fs.size() - kShown << " more (see the JSON report)\n";
}

// Each inner pair starts with a string, so nlohmann::json builds an object from the braces, not an
// array. The ordered variant keeps the keys in the order given here.
Json path(const Path& p) { return Json{{"taps", p.taps}, {"steps", p.steps}, {"script", p.script}}; }

// Starts from an explicit array so that no findings gives [] and not null. Finding::edges is left
// out, being working data from before the way is chosen.
Json findingsJson(const std::vector<Finding>& fs) {
    Json a = Json::array();
    for (const Finding& f : fs)
        a.push_back(Json{{"what", f.what}, {"states", f.states}, {"detail", f.detail}, {"path", path(f.path)}});
    return a;
}

// The floor on the time avoids a division by zero: a run of 0 states in 0 seconds gives 0, not a
// NaN. An ordinary run is unaffected, so 500 states in 2 seconds give 250.
double perSecond(size_t n, double seconds) { return double(n) / std::max(seconds, 1e-9); }

}  // namespace

// The order is fixed: size and speed, restarts, ending, dead ends, hints, what went wrong, what is
// unused, and the verdict last.
void CheckReport::text(const CheckResult& r, std::ostream& out) {
    out << "Room check of the scene " << r.room << "\n";
    // Without a room the counts and lists hold only their defaults, and lines such as "Dead ends:
    // none" would mislead. passed() requires loaded, so the verdict written here agrees with it.
    if (!r.loaded) {
        out << "The room could not be built:\n";
        for (auto& p : r.loadProblems) out << "  " << p << "\n";
        out << "Verdict: FAIL\n";
        return;
    }
    const CheckRun& run = r.run;
    out << r.states << " states, " << r.actions << " actions in " << number(run.seconds, "%.1f") << " s with "
        << run.jobs << " at once: " << number(perSecond(r.states, run.seconds), "%.0f") << " states/s, "
        << number(perSecond(r.actions, run.seconds), "%.0f") << " actions/s; " << run.robots << " robots, "
        << run.snapshots << " snapshots; the coordinator used " << number(run.coordinatorBusy, "%.1f") << " s of a processor\n";
    out << "Quit and continue: from every state (" << r.restarts << ") and at " << r.quits
        << " moments within actions where the store had changed while the room was busy or more taps followed; "
        << r.restartsRun << " stores run in a fresh process, " << r.restartsDeduced
        << " restarts taken from their progress's sample (" << r.samplesHeld << " samples resumed their state, "
        << r.samplesFailed << " did not: those progresses were run in full)\n";
    // Left out at zero, as it tells only of a gap in what was tried.
    if (r.newGameQuits)
        out << "Not tried: quitting at " << r.newGameQuits << " moments within the new game's own start\n";
    if (r.endingReachable) out << "Ending: reached, at the shortest after " << r.shortest.taps << " taps\n";
    else out << "Ending: OUT OF REACH from the new game\n";
    if (r.deadEnds.empty()) out << "Dead ends: none\n";
    else out << "Dead ends: " << r.deadStates << " states from which the ending is out of reach\n";
    // The line above counts the states that are lost; this list counts the ways that lead into
    // them, so the two numbers can differ.
    findings(out, "Ways into a dead end", r.deadEnds, true);
    // Three cases: no state offered a hint, all hints held, or some failed. The last writes
    // nothing here, since the list that follows reports it.
    if (!r.hintsChecked) out << "Hint check: no state where the player can ask for a hint\n";
    else if (r.hintFailures.empty())
        out << "Hint check: in every state where a hint can be asked for, it names an open step and the "
            << r.hintFacts << " facts its pages state hold (" << r.hintless << " states without the hint button)\n";
    findings(out, "Hint check failures", r.hintFailures, true);
    findings(out, "Game processes that ended", r.crashes, false);
    findings(out, "A room still busy", r.restless, false);
    // From here on nothing changes the verdict: passed() looks at neither these findings nor the
    // lists of unused things, so a room can show entries below and still end in PASS.
    findings(out, "Errors in the log", r.errors, false);
    findings(out, "Actions that could not be done", r.blocked, false);
    findings(out, "Actions that leave the room", r.elsewhere, false);
    findings(out, "Steps that led elsewhere when walked again", r.unsteady, true);
    list(out, "Hotspots no state can tap", r.unusedHotspots);
    list(out, "Frames never shown", r.unusedFrames);
    list(out, "Items never held", r.unusedItems);
    list(out, "Items held but never used", r.heldNeverUsed);
    list(out, "Panels never seen", r.unseenPanels);
    list(out, "Panels never solved", r.unsolvedPanels);
    list(out, "Panel answers never entered", r.answersNeverEntered);
    list(out, "Flags read but never written", r.readNeverWritten);
    list(out, "Flags written but never read", r.writtenNeverRead);
    list(out, "Flags written but never shown by any view", r.shownNowhere);
    // Computed from the result and not from what was printed, so cutting lists short has no
    // influence on it.
    out << "Verdict: " << (r.passed() ? "PASS" : "FAIL") << "\n";
}

// Has no early return for a room that was not built: the same keys are written with their default
// values, and a reader should look at "loaded" first.
void CheckReport::json(const CheckResult& r, std::ostream& out) {
    Json j;
    j["room"] = r.room;
    j["passed"] = r.passed();
    j["loaded"] = r.loaded;
    j["loadProblems"] = r.loadProblems;
    j["states"] = r.states;
    j["actions"] = r.actions;
    j["restarts"] = r.restarts;
    j["quits"] = r.quits;
    j["restartsRun"] = r.restartsRun;
    j["restartsDeduced"] = r.restartsDeduced;
    j["samplesHeld"] = r.samplesHeld;
    j["samplesFailed"] = r.samplesFailed;
    j["newGameQuits"] = r.newGameQuits;
    j["endingReachable"] = r.endingReachable;
    j["shortest"] = path(r.shortest);
    j["deadStates"] = r.deadStates;
    j["deadEnds"] = findingsJson(r.deadEnds);
    j["hintsChecked"] = r.hintsChecked;
    j["hintless"] = r.hintless;
    j["hintFacts"] = r.hintFacts;
    j["hintFailures"] = findingsJson(r.hintFailures);
    j["crashes"] = findingsJson(r.crashes);
    j["restless"] = findingsJson(r.restless);
    j["errors"] = findingsJson(r.errors);
    j["blocked"] = findingsJson(r.blocked);
    j["elsewhere"] = findingsJson(r.elsewhere);
    j["unsteady"] = findingsJson(r.unsteady);
    j["unusedHotspots"] = r.unusedHotspots;
    j["unusedFrames"] = r.unusedFrames;
    j["unusedItems"] = r.unusedItems;
    j["heldNeverUsed"] = r.heldNeverUsed;
    j["unseenPanels"] = r.unseenPanels;
    j["unsolvedPanels"] = r.unsolvedPanels;
    j["answersNeverEntered"] = r.answersNeverEntered;
    j["readNeverWritten"] = r.readNeverWritten;
    j["writtenNeverRead"] = r.writtenNeverRead;
    j["shownNowhere"] = r.shownNowhere;
    // What varies from run to run: everything above does not.
    const CheckRun& run = r.run;
    // Kept under a single key so that two reports of the same room can be compared by leaving out
    // "run". The number of rounds appears only here, not in the text.
    j["run"] = Json{{"seconds", run.seconds},
                    {"jobs", run.jobs},
                    {"statesPerSecond", perSecond(r.states, run.seconds)},
                    {"robots", run.robots},
                    {"snapshots", run.snapshots},
                    {"rounds", run.rounds},
                    {"coordinatorSeconds", run.coordinatorBusy}};
    // Texts from scene files are UTF-8; a byte that is not is replaced
    // rather than failing the report.
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace hk::check
