/*
 * Turns command-line words into an Options, or into one error message for the player. A single
 * table drives both the parser and the help text: a row holds an option's name, the form of its
 * value, its help and a function that checks a value and stores it. parseOptions hands the rows to
 * CLI11, lets them fill the Options during the parse, and only then checks which options go
 * together. parseWithScriptOptions puts a play script's own options in front of the player's and
 * sends both through that same path.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <climits>
#include <sstream>
#include <stdexcept>

#include "engine/TextFile.h"

namespace hk {

namespace {

// A file named on the command line that the game will read.
bool fileMustBeReadable(const std::string& what, const std::filesystem::path& p, std::string& error) {
    // Named in full in the error: where it was looked for.
    std::error_code ec;
    if (engine::canReadTextFile(std::filesystem::absolute(p, ec).lexically_normal(), error)) return true;
    // The error already holds canReadTextFile's reason; what the file is for goes in front of it.
    error = what + " " + error;
    return false;
}

// The store's file: anything but a folder (a missing one is made).
bool mustNotBeFolder(const std::string& what, const std::filesystem::path& p, std::string& error) {
    std::error_code ec;
    // A missing path, or one that cannot be looked up, counts as not a folder here and passes; the
    // error_code form keeps such a lookup from throwing.
    if (!std::filesystem::is_directory(p, ec)) return true;
    error = what + " " + p.string() + ": a folder, not a file";
    return false;
}

// A whole number written out in full ("12", "-3"), or none.
std::optional<long long> wholeNumber(const std::string& v) {
    // stoll stops at the first character that is no digit, so the count of characters used has to
    // match the whole text: "12x" uses 2 of 3 and gives none. Text without digits and numbers too
    // large for long long throw, and end as none too. Leading spaces and a plus sign pass, as
    // stoll takes them.
    try {
        size_t used = 0;
        long long n = std::stoll(v, &used);
        if (used == v.size()) return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The order of the rows is the order of the help text. An apply function returns false to refuse a
// value and must then fill `error`, because parseOptions takes an empty reason to mean that CLI11
// itself found the problem. Rows with an empty value form become flags, and their functions are
// called with an empty string.
std::vector<OptionSpec> makeTable() {
    return {
        {"--lang", "ja|en",
         "language of texts and pictures (default: the user configuration's \"language\", which the L key "
         "sets, else the system language)",
         [](Options& o, const std::string& v, std::string& error) {
             if (v != "ja" && v != "en") {
                 error = "--lang takes ja or en, not '" + v + "'";
                 return false;
             }
             o.language = v;
             return true;
         }},
        {"--platform", "NAME",
         "android, ios, linux or windows-editor (default: the configuration's \"platform\", else "
         "linux); the back key (Escape) acts only on android and windows-editor",
         [](Options& o, const std::string& v, std::string& error) {
             if (!engine::parsePlatform(v, o.platform)) {
                 error = "--platform takes android, ios, linux or windows-editor, not '" + v + "'";
                 return false;
             }
             // The platform field alone cannot show whether the player chose it; makeEngine lets
             // the configuration's platform in only while this is false.
             o.platformGiven = true;
             return true;
         }},
        {"--store", "PATH", "the save store file (default: $XDG_DATA_HOME/hollowkey/save.db)",
         [](Options& o, const std::string& v, std::string& error) {
             o.store = v;
             return mustNotBeFolder("store file", o.store, error);
         }},
        {"--config", "PATH", "the user configuration file (default: $XDG_CONFIG_HOME/hollowkey/config.yaml)",
         [](Options& o, const std::string& v, std::string& error) {
             o.config = v;
             return fileMustBeReadable("configuration file", o.config, error);
         }},
        {"--ads", "fail|skip|finish|offline",
         "every ad's outcome, for play scripts: nothing loads, the video closes itself, it plays to its "
         "end, or no internet at all (default: the configuration's \"ads.force\", else as they come)",
         [](Options& o, const std::string& v, std::string& error) {
             if (v != "fail" && v != "skip" && v != "finish" && v != "offline") {
                 error = "--ads takes fail, skip, finish or offline, not '" + v + "'";
                 return false;
             }
             o.ads = v;
             return true;
         }},
        {"--scene", "NAME", "start in that scene (loading, title, main, ed; default: loading)",
         [](Options& o, const std::string& v, std::string&) {
             o.scene = v;
             // Tells a scene the player named from the default one, even when both are the same,
             // so that --frame and --set do not replace it with "main".
             o.sceneGiven = true;
             return true;
         }},
        {"--headless", "", "run without a window (for play scripts and tests)",
         [](Options& o, const std::string&, std::string&) {
             o.headless = true;
             return true;
         }},
        {"--script", "FILE",
         "run a play script (in the window, or headless with --headless); exit 0 when every expectation holds",
         [](Options& o, const std::string& v, std::string& error) {
             o.script = v;
             return fileMustBeReadable("script file", o.script, error);
         }},
        {"--record", "FILE",
         "write the play script of what the player does in the window: taps by object path, with the "
         "waits between",
         [](Options& o, const std::string& v, std::string&) {
             o.record = v;
             return true;
         }},
        {"--frame", "NAME",
         "start the room (--scene, default main) at the frame of that name, for working on one puzzle; "
         "the frame is written to the store as the game writes it",
         [](Options& o, const std::string& v, std::string& error) {
             if (v.empty()) {
                 error = "--frame takes the name of a frame";
                 return false;
             }
             o.frame = v;
             return true;
         }},
        {"--set", "KEY=VALUE",
         "set a flag to a whole number before the game starts, as play would (saved in the store); "
         "may be given again",
         [](Options& o, const std::string& v, std::string& error) {
             // Splits at the first "=", so "a=b=3" has the key "a" and the value "b=3", which is
             // then refused as no whole number. Without any "=" the key is the whole word, and the
             // check on `eq` refuses it.
             size_t eq = v.find('=');
             std::string key = v.substr(0, eq);
             if (eq == std::string::npos || key.empty() || key.find_first_of(" \t") != std::string::npos) {
                 error = "--set takes KEY=VALUE, not '" + v + "'";
                 return false;
             }
             auto n = wholeNumber(v.substr(eq + 1));
             // The number is read in 64 bits and checked before it is narrowed: 3000000000 is
             // refused here, where a bare cast would change its value.
             if (n && *n >= INT32_MIN && *n <= INT32_MAX) {
                 // Appended, not replaced: a key given twice stays in the list twice, in the order
                 // given.
                 o.sets.emplace_back(key, int32_t(*n));
                 return true;
             }
             error = "--set " + key + " takes a whole number, not '" + v.substr(eq + 1) + "'";
             return false;
         }},
        {"--debug", "",
         "in the window: F1 shows the debug overlay (the frame, the flags the view reads, the inventory; a "
         "tap on a flag toggles it), F5 and any change of a scene file or picture under the assets reload "
         "the scene over the same store",
         [](Options& o, const std::string&, std::string&) {
             o.debug = true;
             return true;
         }},
        {"--check-room", "",
         "explore every state of the room (--scene, default main) that a player can reach, through the real "
         "game, and report dead ends, the hint check and what no state uses; exit 0 when the room passes",
         [](Options& o, const std::string&, std::string&) {
             o.checkRoom = true;
             return true;
         }},
        {"--check-report", "FILE", "with --check-room: also write the findings as JSON, with play scripts",
         [](Options& o, const std::string& v, std::string&) {
             o.checkReport = v;
             return true;
         }},
        {"--jobs", "N", "with --check-room: game processes walking the room at once (default: one per processor)",
         [](Options& o, const std::string& v, std::string& error) {
             auto n = wholeNumber(v);
             if (n && *n >= 1 && *n <= 4096) {
                 o.jobs = int(*n);
                 return true;
             }
             error = "--jobs takes a number from 1 to 4096, not '" + v + "'";
             return false;
         }},
        {"--verbose", "",
         "echo the whole debug log on standard error (otherwise only its warnings and errors reach the "
         "terminal; every line is in the log file)",
         [](Options& o, const std::string&, std::string&) {
             o.verbose = true;
             return true;
         }},
        {"--version", "", "print the version",
         [](Options& o, const std::string&, std::string&) {
             o.version = true;
             return true;
         }},
        {"--help", "", "print this text",
         [](Options& o, const std::string&, std::string&) {
             o.help = true;
             return true;
         }},
    };
}

}  // namespace

const std::vector<OptionSpec>& optionTable() {
    // Built at the first call and kept until the program ends. parseOptions relies on that, as its
    // callbacks hold references to the rows.
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

// Words of `text` in lines of at most `width` columns after `indent` spaces
// (the first line's indent is the caller's).
void wrapWords(std::ostream& out, const std::string& text, size_t column, size_t indent, size_t width) {
    // `column` counts what is already on the line, and the 1 added is the space before the word.
    // With a width of 80 and 75 columns used, a word of 4 letters still fits (75 + 1 + 4 = 80) and
    // one of 5 goes to the next line. `first` is set again after a break so that the new line does
    // not begin with an extra space. A word is not split: one too long for a line runs past the
    // width.
    std::istringstream words(text);
    std::string word;
    bool first = true;
    while (words >> word) {
        if (!first && column + 1 + word.size() > width) {
            out << "\n" << std::string(indent, ' ');
            column = indent;
            first = true;
        }
        if (!first) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        first = false;
    }
    out << "\n";
}


std::string optionsText() {
    std::ostringstream out;
    for (const OptionSpec& spec : optionTable()) {
        std::string head = "  " + spec.name + (spec.value.empty() ? "" : " " + spec.value);
        out << head;
        // At least one space has to stand between the option and its help; a longer head gets a
        // line of its own. The test also protects the subtraction below, which is unsigned and
        // would wrap round to a huge count if the head were longer than the indent.
        if (head.size() + 1 > kHelpIndent) {
            out << "\n" << std::string(kHelpIndent, ' ');
        } else {
            out << std::string(kHelpIndent - head.size(), ' ');
        }
        wrapWords(out, spec.help, kHelpIndent, kHelpIndent, kHelpWidth);
    }
    return out.str();
}


std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // CLI11 reads the command line; the table says what each option is and
    // does. A value that an option refuses ends the parse with its reason.
    CLI::App app;
    // Without arguments this removes CLI11's built-in help flag, whose names would otherwise clash
    // with those the table's row adds.
    app.set_help_flag();  // --help is the table's own row
    app.allow_extras();   // reported below, in our words
    std::string refused;
    for (const OptionSpec& spec : optionTable()) {
        std::string names = spec.name == "--help" ? "-h,--help" : spec.name;
        // Holds `o`, `refused` and the row by reference, which works because all three outlive the
        // parse. The callbacks below keep their own copy of `take`, since it goes out of scope at
        // the end of each turn of the loop.
        auto take = [&o, &spec, &refused](const std::string& value) {
            // The exception only stops the parse; the message for the player is read from
            // `refused` in the handler below.
            if (!spec.apply(o, value, refused)) throw CLI::ValidationError(refused);
        };
        if (spec.value.empty()) {
            app.add_flag_callback(names, [take] { take(""); });
        } else {
            // Each value in turn: a later one wins, and --set adds each.
            app.add_option(names, [take](const CLI::results_t& values) {
                   for (const std::string& v : values) take(v);
                   return true;
               })
                ->type_name(spec.value)
                ->type_size(1)
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        }
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--lang: 1 required ja|en missing", said as this game says it.
        std::string what = e.what();
        // CLI11's message begins with the option's name, so the part before the colon finds the
        // row: "--lang" gives "option --lang needs a value (ja|en) (see --help)". When no row
        // matches, CLI11's own words stay.
        std::string name = what.substr(0, what.find(':'));
        for (const OptionSpec& spec : optionTable())
            if (spec.name == name) what = "option " + name + " needs a value (" + spec.value + ")";
        error = what + " (see --help)";
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // An empty `refused` means CLI11 found the problem, and its text is used with a pointer to
        // --help. A row's own reason already says what the option takes and goes out as it is.
        error = refused.empty() ? std::string(e.what()) + " (see --help)" : refused;
        return std::nullopt;
    }
    // Only the first leftover word is reported. A leading "-" decides the wording: "--foo" is an
    // unknown option, "foo" an unexpected argument.
    if (std::vector<std::string> extra = app.remaining(); !extra.empty()) {
        error = (extra[0].rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + extra[0] +
                "' (see --help)";
        return std::nullopt;
    }
    // The checks on combinations wait until the whole line is parsed, so the order of the options
    // does not matter. The first one that fails gives the only error.
    if (!o.record.empty() && o.headless) {
        error = "--record writes what a player does in the window; it does not go with --headless";
        return std::nullopt;
    }
    if (o.checkRoom && (!o.script.empty() || !o.record.empty())) {
        error = "--check-room runs on its own; it does not go with --script or --record";
        return std::nullopt;
    }
    if (o.checkRoom && (!o.frame.empty() || !o.sets.empty())) {
        error = "--check-room starts from a new game; it does not go with --frame or --set";
        return std::nullopt;
    }
    if (o.debug && o.headless) {
        error = "--debug is for the window; it does not go with --headless";
        return std::nullopt;
    }
    // A frame or flags to start with: the room, not the loading screen.
    if ((!o.frame.empty() || !o.sets.empty()) && !o.sceneGiven) o.scene = "main";
    if (!o.record.empty() && !o.script.empty()) {
        error = "--record and --script do not go together";
        return std::nullopt;
    }
    return o;
}

std::optional<Options> parseWithScriptOptions(const std::vector<std::string>& scriptOptions,
                                              const std::vector<std::string>& args, std::string& error) {
    static const char* const kNotInScripts[] = {"--script", "--record", "--check-room", "--help", "-h", "--version"};
    for (const std::string& word : scriptOptions) {
        // Cut at "=", so that "--script=a" is caught as well as "--script". A word without "=" is
        // compared whole.
        std::string name = word.substr(0, word.find('='));
        if (std::find(std::begin(kNotInScripts), std::end(kNotInScripts), name) != std::end(kNotInScripts)) {
            error = "the script's options line (#!) cannot give " + name;
            return std::nullopt;
        }
    }
    // The script's words go first because a later value wins: with --lang ja in the script and
    // --lang en from the player, the result is en. Flags from --set add up instead, the script's
    // before the player's.
    std::vector<std::string> all = scriptOptions;
    all.insert(all.end(), args.begin(), args.end());
    auto o = parseOptions(all, error);
    // Both sets of words were parsed as one line, so the error may come from either, or from a
    // clash between them, such as --debug in the script and --headless from the player. The prefix
    // reminds the player that the script's options took part.
    if (!o) error = "with the script's options line (#! ...): " + error;
    return o;
}

}  // namespace hk
