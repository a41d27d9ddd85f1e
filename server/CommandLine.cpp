#include "server/CommandLine.h"

#include <optional>
#include <set>
#include <sstream>

#include "server/ConfigFile.h"
#include "server/Setting.h"

namespace hks {

namespace {

struct Flag {
    std::string name;
    std::optional<std::string> value;  // from --name=value
};

std::optional<Flag> asFlag(const std::string& arg) {
    if (arg.size() < 3 || arg.rfind("--", 0) != 0) return std::nullopt;
    size_t eq = arg.find('=');
    if (eq == std::string::npos) return Flag{arg.substr(2), std::nullopt};
    return Flag{arg.substr(2, eq - 2), arg.substr(eq + 1)};
}

const Setting* settingForFlag(const std::string& name) {
    for (auto& s : settingTable())
        if (s.flag == name) return &s;
    return nullptr;
}

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    // The config file first, wherever it stands, so that flags override it.
    for (size_t i = 0; i < args.size(); ++i) {
        auto f = asFlag(args[i]);
        if (!f || f->name != "config") continue;
        std::string file = f->value ? *f->value : (i + 1 < args.size() ? args[i + 1] : "");
        if (file.empty()) return error = "--config needs a FILE", false;
        if (!ConfigFile::load(file, config, error)) return false;
    }
    std::set<std::string> listsGiven;
    for (size_t i = 0; i < args.size(); ++i) {
        auto f = asFlag(args[i]);
        if (!f) return error = "unexpected argument '" + args[i] + "' (see --help)", false;
        if (f->name == "help") {
            help = true;
            continue;
        }
        if (f->name == "version") {
            version = true;
            continue;
        }
        const Setting* s = f->name == "config" ? nullptr : settingForFlag(f->name);
        if (!s && f->name != "config") return error = "unknown option --" + f->name + " (see --help)", false;
        std::string value;
        if (f->value) {
            value = *f->value;
        } else {
            if (i + 1 >= args.size()) return error = "--" + f->name + " needs a value", false;
            value = args[++i];
        }
        if (!s) continue;  // --config, read above
        if (s->isList() && listsGiven.insert(s->flag).second) s->clear(config);
        std::string why = s->apply(config, value);
        if (!why.empty()) return error = "--" + f->name + ": " + why, false;
    }
    return true;
}

std::string CommandLine::usage() {
    std::string text =
        "Usage: hollowkey-server [--config FILE] [OPTIONS]\n"
        "\n"
        "The clear-number service of HOLLOWKEY: answers the ending's form POST to\n"
        "/getclearno.php (app, process=out_num, update=1 or 0) with the player's place\n"
        "among everyone who has escaped, counted durably in SQLite or PostgreSQL.\n"
        "GET /healthz answers \"ok\" while the counts can be read. SIGTERM stops it after\n"
        "the requests in flight; SIGHUP reopens the access log file.\n"
        "\n"
        "Options (each also a key of the config file, given after it):\n";
    // Flags in a column of 30, their help wrapped to 80 columns beside them.
    auto row = [&](const std::string& left, const std::string& help) {
        const size_t indent = 30, width = 80;
        std::string line = "  " + left;
        if (line.size() + 1 > indent) {
            text += line + "\n";
            line.clear();
        }
        line.resize(indent, ' ');
        size_t used = indent;
        std::istringstream words(help);
        for (std::string w; words >> w;) {
            if (used > indent && used + 1 + w.size() > width) {
                text += line + "\n";
                line = std::string(indent, ' ');
                used = indent;
            }
            if (used > indent) {
                line += ' ';
                ++used;
            }
            line += w;
            used += w.size();
        }
        text += line + "\n";
    };
    row("--config FILE", "a YAML file of the settings below (see hollowkey-server.example.yaml)");
    for (auto& s : settingTable()) row("--" + s.flag + " " + s.value, s.help + "  [" + s.key + "]");
    row("--help", "this text");
    row("--version", "the version");
    return text;
}

}  // namespace hks
