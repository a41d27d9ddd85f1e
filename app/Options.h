#pragma once
// The command line of the game: one table of options, from which the parser
// (on CLI11), --help and the manual pages (app/Usage.h) are all made, so they
// cannot disagree.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"

namespace hk {

struct Options {
    std::string language;            // empty: the system's
    engine::PlatformId platform = engine::PlatformId::Linux;
    bool platformGiven = false;      // else the configuration's "platform", else the real one
    std::filesystem::path store;     // empty: the user's data folder
    std::filesystem::path config;    // empty: the user's config folder
    std::string ads;                 // fail, skip, finish, offline: forced ad outcomes; empty: the configuration's
    std::string scene = "loading";
    bool sceneGiven = false;
    bool headless = false;           // else the window
    std::filesystem::path script;    // run in the window, or headless
    std::filesystem::path record;    // window only
    bool version = false;
    bool help = false;
    bool verbose = false;            // the whole debug log on stderr, not only warnings and errors
    // For room makers: the frame to start at, flags set first, the window's
    // debug tools (the F1 overlay, hot reload).
    std::string frame;
    std::vector<std::pair<std::string, int32_t>> sets;
    bool debug = false;
    // The room checker.
    bool checkRoom = false;
    std::filesystem::path checkReport;  // its JSON report
    int jobs = 0;                        // robots at once; 0: one per processor
};

// One row of the option table. `value` names the option's argument in the
// help ("FILE"), or is empty for a switch. `apply` stores the option; on a
// bad value it returns false with a one-line reason in `error`.
struct OptionSpec {
    std::string name;
    std::string value;
    std::string help;
    std::function<bool(Options& o, const std::string& value, std::string& error)> apply;
};

const std::vector<OptionSpec>& optionTable();

// Parses argv; on a bad option or a missing file returns nothing and puts a
// one-line reason into `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The options of a play script's first line "#! OPTIONS" under the command
// line's: the command line wins where both give one (--set adds to the
// script's). A script cannot name another script, a recording or the checker.
std::optional<Options> parseWithScriptOptions(const std::vector<std::string>& scriptOptions,
                                              const std::vector<std::string>& args, std::string& error);

// The options' lines of --help, wrapped to kHelpWidth columns (app/Usage.h
// adds the keys; the room checker, which has no window, prints these alone).
constexpr size_t kHelpIndent = 25, kHelpWidth = 80;
std::string optionsText();
// Words of `text` in lines of at most `width` columns after `indent` spaces
// (the first line's indent is the caller's).
void wrapWords(std::ostream& out, const std::string& text, size_t column, size_t indent, size_t width);

}  // namespace hk
