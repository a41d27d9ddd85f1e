#include "server/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "server/ConfigFile.h"
#include "server/Setting.h"

namespace hks {

namespace {

const char* kAbout =
    "The clear-number service of HOLLOWKEY: answers the ending's form POST to\n"
    "/getclearno.php (app, process=out_num, update=1 or 0) with the player's place\n"
    "among everyone who has escaped, counted durably in SQLite or PostgreSQL.\n"
    "GET /healthz answers \"ok\" while the counts can be read. SIGTERM stops it after\n"
    "the requests in flight (at most drain_timeout); SIGHUP reopens the access log\n"
    "file. Every option is also a key of the config file (in brackets), and the\n"
    "command line wins over the file.";

// Help text broken into lines of `width`, for the column beside the flags.
std::string wrapped(const std::string& text, size_t width) {
    std::string out, line;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        if (!line.empty() && line.size() + 1 + w.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    return out + line;
}

constexpr size_t kFlagColumn = 30, kWidth = 80;

// A setting's values, each through the setting's own check, in the order
// given: a bad one stops the parse with the setting's reason.
CLI::callback_t applying(const Setting& s, ServiceConfig& config) {
    return [&s, &config](const CLI::results_t& values) {
        // A list from the command line replaces the config file's.
        if (s.isList()) s.clear(config);
        for (const std::string& v : values) {
            std::string why = s.apply(config, v);
            if (!why.empty()) throw CLI::ValidationError("--" + s.flag + ": " + why);
        }
        return true;
    };
}

// The command line of the setting table: --config FILE first (its callback
// runs before the settings' own, so that flags override the file), then a
// flag for every setting. The same app makes --help.
void describe(CLI::App& app, ServiceConfig& config, bool& help, bool& version) {
    app.footer(kAbout);
    app.set_help_flag();
    app.get_formatter()->column_width(kFlagColumn);
    app.allow_extras();
    app.add_option(
           "--config",
           [&config](const CLI::results_t& files) {
               for (const std::string& file : files) {
                   std::string error;
                   if (!ConfigFile::load(file, config, error)) throw CLI::ValidationError(error);
               }
               return true;
           },
           wrapped("a YAML file of the settings below (see hollowkey-server.example.yaml)", kWidth - kFlagColumn))
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (const Setting& s : settingTable()) {
        app.add_option("--" + s.flag, applying(s, config), wrapped(s.help + "  [" + s.key + "]", kWidth - kFlagColumn))
            ->type_name(s.value)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    app.add_flag("--help", help, "this text");
    app.add_flag("--version", version, "the version");
}

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CLI::App app("", "hollowkey-server");
    describe(app, config, help, version);
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // A flag at the end without its value.
        std::string what = e.what();
        return error = what.substr(0, what.find(':')) + " needs a value", false;
    } catch (const CLI::ParseError& e) {
        return error = e.what(), false;
    }
    auto extra = app.remaining();
    if (!extra.empty()) {
        const std::string& first = extra.front();
        if (first.rfind("--", 0) == 0)
            error = "unknown option " + first.substr(0, first.find('=')) + " (see --help)";
        else
            error = "unexpected argument '" + first + "' (see --help)";
        return false;
    }
    return true;
}

std::string CommandLine::usage() {
    ServiceConfig config;
    bool help = false, version = false;
    CLI::App app("", "hollowkey-server");
    describe(app, config, help, version);
    return app.help();
}

}  // namespace hks
