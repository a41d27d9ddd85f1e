/*
 * Writes a finished check result out twice: as a summary for people and as one JSON object for
 * programs. Both forms go to the given stream in a fixed order and leave the result as it is. The
 * helpers in the unnamed namespace each write one shape, such as a list, a way or a group of
 * findings, and the two public methods string them together. The summary cuts long groups short
 * and leaves empty ones out; the JSON writes all findings and the same keys each time. The verdict
 * in both comes from CheckResult::passed().
 */
#include "checker/CheckReport.h"

#include <cstdio>
#include <ostream>

namespace hk::check {

namespace {

// Bounds each group in the summary on its own; the JSON has no such bound.
constexpr size_t kShown = 10;  // findings of one kind written out in the text

// The format must take exactly one double. A result longer than 63 characters is cut off by
// snprintf.
std::string number(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// An empty list still gets its line, with "none", unlike an empty group in findings(), which
// writes nothing at all.
void list(std::ostream& out, const char* title, const std::vector<std::string>& items) {
    out << title << ": ";
    if (items.empty()) {
        out << "none\n";
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << items[i];
    out << "\n";
}

// A path without steps stands for the new game itself: the problem is there before the first tap.
void steps(std::ostream& out, const Path& p) {
    out << "    after " << p.taps << " taps:";
    if (p.steps.empty()) out << " (the new game)";
    out << "\n";
    for (size_t i = 0; i < p.steps.size(); ++i) out << "      " << (i + 1) << ". " << p.steps[i] << "\n";
}

// With withPath false the ways stay out of the summary, though the JSON still has them. The count
// in brackets appears only from two states on.
void findings(std::ostream& out, const char* title, const std::vector<Finding>& fs, bool withPath) {
    if (fs.empty()) return;
    out << title << " (" << fs.size() << "):\n";
    for (size_t i = 0; i < fs.size() && i < kShown; ++i) {
        const Finding& f = fs[i];
        out << "  - " << f.what;
        if (f.states > 1) out << " [" << f.states << " states]";
        for (auto& d : f.detail) out << "; " << d;
        out << "\n";
        if (withPath) steps(out, f.path);
    }
    // With 13 findings, 10 are written out above and this line says "3 more".
    if (fs.size() > kShown) out << "  ... and " << fs.size() - kShown << " more (see the JSON report)\n";
}

std::string quoted(const std::string& s) {
    std::string o = "\"";
    // Read as unsigned char, so that the bytes of UTF-8 text (0x80 and up) are not negative, miss
    // the test for control characters and are copied as they stand.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) o += number(c, "\\u%04.0f");
                else o += char(c);
        }
    }
    return o + "\"";
}

void texts(std::ostream& out, const std::vector<std::string>& v) {
    out << "[";
    for (size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << quoted(v[i]);
    out << "]";
}

// The way's script starts the room over a fresh store, as the new game.
void path(std::ostream& out, const Path& p, const std::string& room) {
    out << "{\"taps\": " << p.taps << ", \"steps\": ";
    texts(out, p.steps);
    out << ", \"script\": ";
    std::vector<std::string> script{"scene " + room};
    script.insert(script.end(), p.script.begin(), p.script.end());
    texts(out, script);
    out << "}";
}

// Ends with a comma in each case, so this can never write the last key of the object; json() puts
// the plain lists after it for that reason.
void findingsJson(std::ostream& out, const char* name, const std::vector<Finding>& fs, const std::string& room) {
    out << "  " << quoted(name) << ": [";
    for (size_t i = 0; i < fs.size(); ++i) {
        out << (i ? ",\n    " : "\n    ") << "{\"what\": " << quoted(fs[i].what) << ", \"states\": " << fs[i].states
            << ", \"detail\": ";
        texts(out, fs[i].detail);
        out << ", \"path\": ";
        path(out, fs[i].path, room);
        out << "}";
    }
    out << (fs.empty() ? "]" : "\n  ]") << ",\n";
}

}  // namespace

void CheckReport::text(const CheckResult& r, std::ostream& out) {
    out << "Room check of the scene " << r.room << "\n";
    // Without a room there are no figures to show, so only the reasons and the verdict are
    // written.
    if (!r.loaded) {
        out << "The room could not be built:\n";
        for (auto& p : r.loadProblems) out << "  " << p << "\n";
        out << "Verdict: FAIL\n";
        return;
    }
    // The rates divide by at least 1e-9 s, so that a run of zero seconds does not divide by zero.
    // 1200 states in 60 s give 20 states/s.
    out << r.states << " states, " << r.actions << " actions (" << r.restarts << " restarts, " << r.restartsRun
        << " of them run) in "
        << number(r.seconds, "%.1f") << " s with " << r.jobs << " at once: "
        << number(r.states / std::max(r.seconds, 1e-9), "%.0f") << " states/s, "
        << number(r.actions / std::max(r.seconds, 1e-9), "%.0f") << " actions/s; " << r.robots << " robots, "
        << r.snapshots << " snapshots\n";
    if (r.explosionsSkipped)
        out << "The explosion was explored once; " << r.explosionsSkipped
            << " more ways to set the bomb off were not tried\n";
    if (r.endingReachable) out << "Ending: reached, at the shortest after " << r.shortest.taps << " taps\n";
    else out << "Ending: OUT OF REACH from the new game\n";
    // Two different counts: deadStates is the number of states cut off from the ending, while
    // deadEnds holds the ways that lead into them.
    if (r.deadEnds.empty()) out << "Dead ends: none\n";
    else out << "Dead ends: " << r.deadStates << " states from which the ending is out of reach\n";
    findings(out, "Ways into a dead end", r.deadEnds, true);
    // Whether hints were checked at all is asked first, since an unchecked room has no failures
    // either and would read as a pass. With failures neither line is written, and the group below
    // speaks instead.
    if (!r.hintsChecked) out << "Hint check: no state where the player can ask for a hint\n";
    else if (r.hintFailures.empty())
        out << "Hint check: in every state where a hint can be asked for, it names an open step (" << r.hintless
            << " states without the hint button)\n";
    findings(out, "Hint check failures", r.hintFailures, true);
    findings(out, "Game processes that ended", r.crashes, false);
    findings(out, "A room still busy", r.restless, false);
    // From here on the groups and lists inform only: passed() looks at none of them, except the
    // rooms still busy above.
    findings(out, "Errors in the log", r.errors, false);
    findings(out, "Actions that could not be done", r.blocked, false);
    findings(out, "Actions that leave the room", r.elsewhere, false);
    findings(out, "Steps that led elsewhere when walked again", r.unsteady, true);
    list(out, "Hotspots no state can tap", r.unusedHotspots);
    list(out, "Frames never shown", r.unusedFrames);
    list(out, "Items never held", r.unusedItems);
    list(out, "Panels never seen", r.unseenPanels);
    list(out, "Panels never solved", r.unsolvedPanels);
    list(out, "Flags read but never written", r.readNeverWritten);
    list(out, "Flags written but never read", r.writtenNeverRead);
    out << "Verdict: " << (r.passed() ? "PASS" : "FAIL") << "\n";
}

void CheckReport::json(const CheckResult& r, std::ostream& out) {
    out << "{\n  \"room\": " << quoted(r.room) << ",\n  \"passed\": " << (r.passed() ? "true" : "false")
        << ",\n  \"loaded\": " << (r.loaded ? "true" : "false") << ",\n  \"loadProblems\": ";
    texts(out, r.loadProblems);
    out << ",\n  \"states\": " << r.states << ",\n  \"actions\": " << r.actions << ",\n  \"restarts\": " << r.restarts << ",\n  \"restartsRun\": " << r.restartsRun
        << ",\n  \"seconds\": " << number(r.seconds, "%.3f") << ",\n  \"jobs\": " << r.jobs
        << ",\n  \"statesPerSecond\": " << number(r.states / std::max(r.seconds, 1e-9), "%.1f")
        << ",\n  \"robots\": " << r.robots << ",\n  \"snapshots\": " << r.snapshots << ",\n  \"explosionsSkipped\": " << r.explosionsSkipped
        << ",\n  \"endingReachable\": " << (r.endingReachable ? "true" : "false") << ",\n  \"shortest\": ";
    // Written even when the ending is out of reach, so a reader must look at endingReachable
    // first.
    path(out, r.shortest, r.room);
    out << ",\n  \"deadStates\": " << r.deadStates << ",\n";
    findingsJson(out, "deadEnds", r.deadEnds, r.room);
    out << "  \"hintsChecked\": " << (r.hintsChecked ? "true" : "false") << ",\n  \"hintless\": " << r.hintless
        << ",\n";
    findingsJson(out, "hintFailures", r.hintFailures, r.room);
    findingsJson(out, "crashes", r.crashes, r.room);
    findingsJson(out, "restless", r.restless, r.room);
    findingsJson(out, "errors", r.errors, r.room);
    findingsJson(out, "blocked", r.blocked, r.room);
    findingsJson(out, "elsewhere", r.elsewhere, r.room);
    findingsJson(out, "unsteady", r.unsteady, r.room);
    // These keys close the object, so the loop leaves the comma off the last one. A further list
    // can be added as a row here with no other change to the JSON.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"unusedHotspots", &r.unusedHotspots},     {"unusedFrames", &r.unusedFrames},
        {"unusedItems", &r.unusedItems},           {"unseenPanels", &r.unseenPanels},
        {"unsolvedPanels", &r.unsolvedPanels},     {"readNeverWritten", &r.readNeverWritten},
        {"writtenNeverRead", &r.writtenNeverRead},
    };
    for (size_t i = 0; i < std::size(lists); ++i) {
        out << "  " << quoted(lists[i].first) << ": ";
        texts(out, *lists[i].second);
        out << (i + 1 < std::size(lists) ? ",\n" : "\n");
    }
    out << "}\n";
}

}  // namespace hk::check
