#include "app/Options.h"

namespace hk {

const char* usageText() {
    return "Usage: hollowkey [options]\n"
           "  --lang ja|en           language of texts and pictures (default: the system language)\n"
           "  --platform NAME        android, ios, linux or windows-editor (default: the\n"
           "                         configuration's \"platform\", else linux); the back key\n"
           "                         (Escape) acts only on android and windows-editor\n"
           "  --store PATH           the save store file (default: $XDG_DATA_HOME/hollowkey/save.db)\n"
           "  --config PATH          the user configuration file\n"
           "                         (default: $XDG_CONFIG_HOME/hollowkey/config.yaml)\n"
           "  --scene NAME           start in that scene (loading, title, main, ed; default: loading)\n"
           "  --headless             run without a window (for play scripts and tests)\n"
           "  --script FILE          run a play script (in the window, or headless with\n"
           "                         --headless); exit 0 when every expectation holds\n"
           "  --record FILE          write the play script of what the player does in the\n"
           "                         window: taps by object path, with the waits between\n"
           "  --version              print the version\n"
           "  --help                 print this text\n"
           "In the window: F11 toggles full screen, M toggles the sound, Escape is the back key.\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            if (v != "ja" && v != "en") {
                error = "--lang takes ja or en, not '" + v + "'";
                return std::nullopt;
            }
            o.language = v;
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            if (!engine::parsePlatform(v, o.platform)) {
                error = "--platform takes android, ios, linux or windows-editor, not '" + v + "'";
                return std::nullopt;
            }
            o.platformGiven = true;
        } else if (a == "--store") {
            if (!value(v)) return std::nullopt;
            o.store = v;
        } else if (a == "--config") {
            if (!value(v)) return std::nullopt;
            o.config = v;
            if (!std::filesystem::exists(o.config)) {
                error = "configuration file " + v + " does not exist";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
            o.sceneGiven = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
            if (!std::filesystem::exists(o.script)) {
                error = "script file " + v + " does not exist";
                return std::nullopt;
            }
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (!o.record.empty() && o.headless) {
        error = "--record writes what a player does in the window; it does not go with --headless";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.script.empty()) {
        error = "--record and --script do not go together";
        return std::nullopt;
    }
    return o;
}

}  // namespace hk
