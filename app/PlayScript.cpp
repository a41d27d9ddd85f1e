/*
 * Turns the text of a play script into checked lines, then carries them out one by one through a
 * ScriptHost. Parsing matches each line against a table of commands and their fewest words, and
 * the first bad line refuses the whole script, so nothing runs from it. Running sends each line
 * through one long chain of branches, which act on the engine and answer with a held or failed
 * verdict and a reason. Three values carry over from line to line: how far the log and the played
 * sounds have been searched, and the point last pressed.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/Controls.h"
#include "app/GameSetup.h"
#include "engine/Config.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SoundSource.h"
#include "engine/TapArea.h"
#include "engine/Text.h"
#include "engine/TextFile.h"
#include "inventory/ItemManager.h"
#include "state/Settings.h"

namespace hk {

namespace {

// A name may be of two words, which parse() splits and matches word by word. The count is only a
// lower bound: extra words are kept, and a command that minds them checks for itself.
struct CommandSpec {
    const char* name;
    int minWords;  // words after the command
};

// runLine() compares against these very names, so a row added here needs a branch there, or its
// lines parse and then fail when run. The counts also guard the indexes that runLine() uses:
// "expect store" asks for 2 because both a key and a value are read.
const CommandSpec kCommands[] = {
    {"scene", 1},           {"tap", 1},          {"press", 1},          {"release", 0},
    {"click", 2},           {"wait", 1},         {"key", 1},            {"focus", 1},
    {"restart", 0},         {"screenshot", 1},   {"expect active", 1},  {"expect inactive", 1},
    {"expect flag", 2},     {"expect store", 2}, {"expect log", 1},     {"expect sound", 1},
    {"expect text", 1},     {"expect scene", 1},     {"await log", 1},      {"set", 2},
    {"give", 1},            {"pad", 1},          {"expect focus", 1},    {"expect config", 2},
    {"expect items", 1},
    {"config", 2},          {"expect silence", 0},
};

// Split at blanks (a string stream per line would cost more than the rest
// of the parse).
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    // After a last word that touches the end of the text, pos is npos. Searching from there finds
    // nothing, which ends the loop, and substr cuts the oversized length to what is left.
    while ((pos = s.find_first_not_of(" \t\r\n\v\f", pos)) != std::string::npos) {
        size_t end = s.find_first_of(" \t\r\n\v\f", pos);
        out.push_back(s.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

// The carriage return counts as a blank because getline leaves it on lines that end in CR LF.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The text after the first n words of s.
std::string after(const std::string& s, int n) {
    // Each round skips the blanks before a word and then the word itself. The remainder keeps its
    // inner spacing, which joining the split words would lose: "text /A one  two" after 2 words
    // gives "one  two" with both blanks. Too few words give an empty text.
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = s.find_first_not_of(" \t", pos);
        pos = s.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    return trim(s.substr(pos));
}

// The whole word must be a number: "12px" fails because strtod stops before its end, and "inf",
// "nan" or an overflowing "1e999" fail the finite test. `out` is written even when the answer is
// false.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// The names of the scene's sound sources, which are what "expect sound" names.
void soundNames(const engine::Object& o, std::vector<std::string>& out) {
    // Walks the whole tree below `o`, parents before children. A name occurs once for each object
    // that bears it; unknownSound() drops the repeats.
    if (o.get<engine::SoundSource>()) out.push_back(o.name());
    for (auto& c : o.children()) soundNames(*c, out);
}

// The fewest single-letter insertions, removals and replacements that turn one name into the
// other, letter case ignored: "Door" and "doors" are 1 apart. One row of the usual table is
// enough, since a cell needs only its left, upper and diagonal neighbours.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Until it is overwritten, row[j] still belongs to the row above. It is kept here
            // because the next column needs it as its diagonal.
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// "no sound is named X" and the three names closest to it.
std::string unknownSound(const std::string& name, std::vector<std::string> names) {
    // Sorting first brings equal names together, as std::unique needs, and makes the list
    // independent of the order in the scene. The stable sort by distance then leaves equally near
    // names in alphabetical order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::stable_sort(names.begin(), names.end(), [&](const std::string& x, const std::string& y) {
        return editDistance(name, x) < editDistance(name, y);
    });
    std::string out = "no sound is named '" + name + "'";
    if (names.empty()) return out + "; the scene has no sounds";
    out += "; the nearest:";
    for (size_t i = 0; i < names.size() && i < 3; ++i) out += (i ? ", " : " ") + names[i];
    return out;
}

}  // namespace

std::optional<PlayScript> PlayScript::parse(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    PlayScript script;
    script.file_ = fileName;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // The options are taken from the raw line, because the comment cut just below removes
        // everything from "#" on. The line is then empty and is skipped like any other comment.
        if (number == 1 && raw.rfind("#!", 0) == 0) script.options_ = words(raw.substr(2));
        // The cut is made at the first "#" wherever it stands, so no argument can contain that
        // character.
        size_t hash = raw.find('#');
        std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        auto w = words(line);
        const CommandSpec* spec = nullptr;
        int taken = 1;
        // The longest matching name wins, whatever the order of the table. For "expect log Saved"
        // the row "expect log" matches with taken = 2, which leaves "Saved" as the only word and
        // as the rest.
        for (auto& c : kCommands) {
            auto cw = words(c.name);
            if (cw.size() > w.size()) continue;
            bool match = true;
            for (size_t i = 0; i < cw.size(); ++i) match = match && cw[i] == w[i];
            if (match && (!spec || int(cw.size()) > taken)) {
                spec = &c;
                taken = int(cw.size());
            }
        }
        if (!spec) {
            error = fileName + ":" + std::to_string(number) + ": unknown command '" + line + "'";
            return std::nullopt;
        }
        ScriptLine l;
        // Blank and comment lines were counted too, so the number in a report is the one an editor
        // shows.
        l.number = number;
        l.command = spec->name;
        l.words.assign(w.begin() + taken, w.end());
        l.rest = after(line, taken);
        if (int(l.words.size()) < spec->minWords) {
            error = fileName + ":" + std::to_string(number) + ": '" + l.command + "' needs " +
                    std::to_string(spec->minWords) + " more word(s)";
            return std::nullopt;
        }
        script.lines_.push_back(std::move(l));
    }
    return script;
}

// Only the file's name, without its folder, goes into the messages.
std::optional<PlayScript> PlayScript::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!engine::readTextFile(file, text, error)) return std::nullopt;
    return parse(text, file.filename().string(), error);
}

// Looked up anew for every line that needs an object, so no pointer is held while frames or scene
// loads change the scene.
engine::Object* PlayScript::find(engine::Engine& e, const std::string& path) {
    if (!path.empty() && path[0] == '/') return e.scene().findPath(path);
    return e.scene().findByName(path);
}

int PlayScript::run(ScriptHost& host, std::ostream& report) {
    int failures = 0;
    // Both marks start at the present, so what was logged or played before the run cannot satisfy
    // an expectation.
    logMark_ = engine::Log::mark();
    soundMark_ = host.engine().soundsPlayed().size();
    for (const ScriptLine& line : lines_) {
        std::string failure;
        bool fatal = false;
        if (!runLine(line, host, failure, fatal)) {
            ++failures;
            report << file_ << ":" << line.number << ": " << line.command << " " << line.rest << ": " << failure
                   << "\n";
            // A fatal failure ends the run at once, before the host is asked whether it stopped
            // and without a pause.
            if (fatal) {
                report << file_ << ": stopped after line " << line.number << "\n";
                return failures;
            }
        }
        // Asked after every line, the last one included. The extra failure makes a run cut short
        // count as failed even if each line so far held.
        if (host.stopped()) {
            report << file_ << ": stopped after line " << line.number << ": the window was closed\n";
            return failures + 1;
        }
        host.pause(line.command);
    }
    return failures;
}

// Whether a line with `text` was logged since the last one found; the
// next search starts after it.
bool PlayScript::logged(const std::string& text) {
    for (auto& l : engine::Log::since(logMark_))
        if (l.text.find(text) != std::string::npos) {
            // Only a find moves the mark. A failed search leaves it where it was, so "await log"
            // can search the same stretch again after each frame.
            logMark_ = engine::Log::mark();
            return true;
        }
    return false;
}

// Returns true when the line held; otherwise `failure` has the reason, and `fatal` tells run() to
// give up. The many "return failure = ..., false" use the comma operator: the reason is stored
// first, then false is returned.
bool PlayScript::runLine(const ScriptLine& line, ScriptHost& host, std::string& failure, bool& fatal) {
    engine::Engine& e = host.engine();
    const std::string& cmd = line.command;
    auto arg = [&](size_t i) -> const std::string& { return line.words.at(i); };

    if (cmd == "scene") {
        // Set before the work and cleared after it, so that the failing return in between stops
        // the run.
        fatal = true;
        // Collects what is logged while the scene loads, to be listed under the failure.
        engine::LogCapture problems;
        if (!startScene(e, arg(0))) {
            failure = "the scene did not load";
            for (auto& t : problems.texts()) failure += "\n  " + t;
            return false;
        }
        host.frame();
        fatal = false;
        return true;
    }
    if (cmd == "tap" || cmd == "press") {
        // Every check up to the hit test is fatal, since later lines build on the tap. The flag is
        // cleared only once the press is certain to be sent.
        fatal = true;
        engine::Object* o = find(e, arg(0));
        if (!o) return failure = "no such object", false;
        auto* area = o->get<engine::TapArea>();
        if (!area) return failure = "the object has no tap area", false;
        if (!o->activeInScene()) return failure = "the object is hidden", false;
        if (!area->enabled) return failure = "its tap area is switched off", false;
        engine::Rect r = area->worldRect();
        // The centre of the area: x 100, y 40, width 60 and height 20 give (130, 50). The hit test
        // there must return this very area, so a script cannot tap what a player could not reach
        // at that point.
        engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine::TapArea* top = e.hitTest(at);
        if (top != area) return failure = "it is covered by " + (top ? top->object().path() : "nothing"), false;
        fatal = false;
        host.controls().pointerUsed();
        e.press(at);
        if (cmd == "tap") e.release(at);
        // Lets a later "release" without numbers let go where the press was.
        lastPoint_ = at;
        return true;
    }
    if (cmd == "release") {
        // The table asks for no words here, so the choice between none and exactly two numbers is
        // checked by hand.
        if (!line.words.empty()) {
            double x, y;
            if (line.words.size() != 2 || !parseNumber(arg(0), x) || !parseNumber(arg(1), y))
                return failure = "expected no words, or two numbers", false;
            lastPoint_ = {float(x), float(y)};
        }
        e.release(lastPoint_);
        return true;
    }
    // Sends the press to the bare point without looking for an object, so it holds whatever lies
    // there, even nothing.
    if (cmd == "click") {
        double x, y;
        if (!parseNumber(arg(0), x) || !parseNumber(arg(1), y)) return failure = "expected two numbers", false;
        lastPoint_ = {float(x), float(y)};
        host.controls().pointerUsed();
        e.press(lastPoint_);
        e.release(lastPoint_);
        return true;
    }
    if (cmd == "wait") {
        double s;
        if (!parseNumber(arg(0), s) || s < 0) return failure = "expected seconds", false;
        // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1. The loop
        // also asks the host each time, so closing the window ends a long wait.
        int frames = int(std::lround(s * 60));
        for (int i = 0; i < frames && !host.stopped(); ++i) host.frame();
        return true;
    }
    if (cmd == "key" || cmd == "pad") {
        // The whole rest of the line is the name, so it may contain blanks.
        std::optional<Control> c = cmd == "key" ? controlForKeyName(line.rest) : controlForButtonName(line.rest);
        if (!c) {
            failure = std::string("no ") + (cmd == "key" ? "key" : "button") + " does anything by that name";
            return false;
        }
        host.controls().stroke(*c);
        host.frame();
        return true;
    }
    if (cmd == "focus") {
        if (arg(0) != "lost" && arg(0) != "gained") return failure = "focus lost or focus gained", false;
        e.focus(arg(0) == "gained");
        return true;
    }
    if (cmd == "restart") {
        // What the new process writes from its start on counts.
        logMark_ = engine::Log::mark();
        soundMark_ = host.engine().soundsPlayed().size();
        host.restart();
        return true;
    }
    if (cmd == "screenshot") return host.screenshot(line.rest, failure);
    if (cmd == "expect active" || cmd == "expect inactive") {
        engine::Object* o = find(e, arg(0));
        bool want = cmd == "expect active";
        // A missing object fails "expect inactive" as well, so a mistyped path cannot pass for a
        // hidden object.
        if (!o) return failure = "no such object", false;
        if (o->activeInScene() != want) return failure = std::string("found it ") + (want ? "inactive" : "active"), false;
        return true;
    }
    if (cmd == "expect flag") {
        double v;
        if (!parseNumber(arg(1), v)) return failure = "expected a number", false;
        // A flag that was never written fails even when 0 is expected.
        if (!Settings::data.contains(arg(0))) return failure = "the flag map lacks it", false;
        int32_t got = Settings::data.at(arg(0));
        if (got != int32_t(v)) return failure = "found " + std::to_string(got), false;
        return true;
    }
    if (cmd == "expect store") {
        std::string want = after(line.rest, 1);
        if (!e.store().hasKey(arg(0))) return failure = "the store lacks it", false;
        // The fallback "\x01" marks an entry that did not come back as text. It is then read as a
        // number and compared by its digits, so a stored 3 matches the word "3".
        std::string got = e.store().getText(arg(0), "\x01");
        if (got == "\x01") got = std::to_string(e.store().getInt(arg(0)));
        if (got != want) return failure = "found '" + got + "'", false;
        return true;
    }
    if (cmd == "expect config") {
        // As the file holds it, which is what the next start reads.
        const std::filesystem::path& file = e.config().userFile();
        if (file.empty()) return failure = "the game has no user configuration file", false;
        // A fresh configuration filled from the user's file alone, so a value set in memory by a
        // "config" line does not count.
        engine::Config written;
        written.load({}, file);
        if (!written.has(arg(0))) return failure = file.string() + " lacks it", false;
        std::string want = after(line.rest, 1);
        if (written.text(arg(0)) != want) return failure = "found '" + written.text(arg(0)) + "'", false;
        return true;
    }
    if (cmd == "expect log") {
        if (logged(line.rest)) return true;
        failure = "no such line since the previous expect log";
        return false;
    }
    if (cmd == "await log") {
        // While work on another thread (an HTTP request, a network check)
        // is on its way, game time stands still: frames of no time run as
        // its results come in, so what the scene does meanwhile does not
        // depend on how fast they come. Otherwise frames of game time run,
        // for lines that come after a delay, up to the bound.
        constexpr int kGameFrames = 600;  // 10 s at 60 a second
        constexpr int kStillFrames = 10000;  // work that posts more work for ever
        // The log is searched before each step, so a line already there passes without a frame.
        // The two counters are apart: frames of no time do not use up the 600 frames of game time.
        for (int frames = 0, still = 0; !logged(line.rest);) {
            if (e.hasPostedWork() || e.backgroundWorkRunning()) {
                // The work ends by its own time-outs; this only guards against one that never does.
                if (!e.waitForPosted(std::chrono::seconds(60)))
                    return failure = "work on another thread was still running after 60 s", false;
                if (++still > kStillFrames)
                    return failure = "posted work kept coming for " + std::to_string(kStillFrames) + " frames", false;
                // Goes to the engine directly, because host.frame() would let game time pass.
                e.frame(0);
            } else if (frames++ < kGameFrames && !host.stopped()) {
                host.frame();
            } else {
                return failure = "not logged within 10 s of game time, and nothing else was on its way", false;
            }
        }
        return true;
    }
    if (cmd == "expect sound") {
        std::vector<std::string> names;
        for (auto& root : e.scene().roots()) soundNames(*root, names);
        // Checked first, so that a misspelt name is told apart from a sound that did not play.
        if (std::find(names.begin(), names.end(), line.rest) == names.end())
            return failure = unknownSound(line.rest, names), false;
        auto& sounds = e.soundsPlayed();
        for (size_t i = soundMark_; i < sounds.size(); ++i)
            if (sounds[i] == line.rest) {
                // The mark jumps to the end of the list, not just past the match. With A, B and C
                // played, finding B also passes over C.
                soundMark_ = sounds.size();
                return true;
            }
        failure = "not played since the previous expect sound";
        return false;
    }
    if (cmd == "expect silence") {
        auto& sounds = e.soundsPlayed();
        std::string heard;
        for (size_t i = soundMark_; i < sounds.size(); ++i) heard += (heard.empty() ? "" : ", ") + sounds[i];
        // Moved even when the check fails, so the same sounds are not reported again by the next
        // one.
        soundMark_ = sounds.size();
        if (!heard.empty()) return failure = "played " + heard, false;
        return true;
    }
    if (cmd == "expect text") {
        engine::Object* o = find(e, arg(0));
        if (!o) return failure = "no such object", false;
        auto* t = o->get<engine::Text>();
        if (!t) return failure = "the object has no text", false;
        // As shown: the zero-width spaces that mark phrase boundaries never show,
        // and a line break of the text's own reads as a space on the script's line.
        std::string shown = t->text;
        // The zero-width space takes three bytes in UTF-8, hence the 3.
        for (size_t at; (at = shown.find("\u200B")) != std::string::npos;) shown.erase(at, 3);
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        std::string want = after(line.rest, 1);
        if (shown != want) return failure = "found '" + shown + "'", false;
        return true;
    }
    if (cmd == "set") {
        double v;
        if (!parseNumber(arg(1), v) || v != std::floor(v)) return failure = "expected a whole number", false;
        Settings::data.set(arg(0), int32_t(v));
        // Saved at once, so that the flag is still there after a "restart".
        Settings::Save();
        return true;
    }
    if (cmd == "expect items") {
        // The six slots in memory, as the store's "Items" writes them.
        std::string got;
        // Empty slots still get their comma: two items in the first of six slots read "A,B,,,,".
        for (size_t i = 0; i < ItemManager::slots.size(); ++i) got += (i ? "," : "") + ItemManager::slots[i].itemName;
        if (got != line.rest) return failure = "found '" + got + "'", false;
        return true;
    }
    if (cmd == "config") {
        e.config().set(arg(0), after(line.rest, 1));
        return true;
    }
    if (cmd == "give") {
        if (!ItemManager::items.contains(arg(0))) return failure = "no such item in the inventory", false;
        ItemManager::ShowItem(arg(0));
        Settings::Save();
        return true;
    }
    if (cmd == "expect focus") {
        engine::TapArea* focused = e.keyFocus().shown();
        std::string got = focused ? focused->object().path() : "none";
        // The word "none" is taken before any lookup, so an object of that name can be meant only
        // by its path.
        if (line.rest == "none") return focused ? (failure = "found " + got, false) : true;
        engine::Object* o = find(e, arg(0));
        if (!o) return failure = "no such object", false;
        // Compares the objects themselves, not their paths, so a bare name and a full path serve
        // alike.
        if (!focused || &focused->object() != o) return failure = "found " + got, false;
        return true;
    }
    if (cmd == "expect scene") {
        if (e.sceneName() != arg(0)) return failure = "found scene '" + e.sceneName() + "'", false;
        return true;
    }
    // Reached only by a command that the table has and no branch above handles.
    failure = "unknown command";
    return false;
}

}  // namespace hk
