#include "app/Options.h"

#include <algorithm>
#include <sstream>

#include "app/ControlTable.h"
#include "engine/TextFile.h"

namespace hk {

namespace {

// A file named on the command line that the game will read.
bool fileMustBeReadable(const std::string& what, const std::filesystem::path& p, std::string& error) {
    // Named in full in the error: where it was looked for.
    std::error_code ec;
    if (engine::canReadTextFile(std::filesystem::absolute(p, ec).lexically_normal(), error)) return true;
    error = what + " " + error;
    return false;
}

// The store's file: anything but a folder (a missing one is made).
bool mustNotBeFolder(const std::string& what, const std::filesystem::path& p, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(p, ec)) return true;
    error = what + " " + p.string() + ": a folder, not a file";
    return false;
}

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

// Words of `text` in lines of at most `width` columns after `indent` spaces
// (the first line's indent is the caller's).
void wrap(std::ostream& out, const std::string& text, size_t column, size_t indent, size_t width) {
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

}  // namespace

const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

std::string usageText() {
    constexpr size_t kIndent = 25, kWidth = 80;
    std::ostringstream out;
    out << "Usage: hollowkey [options]\n";
    for (const OptionSpec& spec : optionTable()) {
        std::string head = "  " + spec.name + (spec.value.empty() ? "" : " " + spec.value);
        out << head;
        if (head.size() + 1 > kIndent) {
            out << "\n" << std::string(kIndent, ' ');
        } else {
            out << std::string(kIndent - head.size(), ' ');
        }
        wrap(out, spec.help, kIndent, kIndent, kWidth);
    }
    out << "\nKeys in the window (and on a game controller):\n";
    for (const ControlBinding& b : controlTable()) {
        std::string head = "  " + b.keysText + (b.buttonsText.empty() ? "" : " (" + b.buttonsText + ")");
        out << head << std::string(head.size() + 1 > kIndent ? 1 : kIndent - head.size(), ' ');
        wrap(out, b.help, std::max(head.size() + 1, kIndent), kIndent, kWidth);
    }
    out << "  The left stick moves the focus as the D-pad does.\n";
    return out.str();
}

namespace {

// Text for man(7): backslashes doubled, hyphens as minus signs (what a
// reader types), and no line starting with a control character.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

}  // namespace

std::string manPage() {
    std::ostringstream m;
    m << ".TH HOLLOWKEY 6 \"\" \"hollowkey " << HK_VERSION << "\" \"Games\"\n"
      << ".SH NAME\nhollowkey \\- a room\\-escape puzzle game\n"
      << ".SH SYNOPSIS\n.B hollowkey\n[\\fIoptions\\fR]\n"
      << ".SH DESCRIPTION\n"
      << "You are shut in the toymaker's attic. Look around it view by view, pick things up,\n"
         "use them, and break the locks until the door opens. Progress is saved at every step;\n"
         "CONTINUE on the title screen resumes it. Texts and pictures are Japanese on a\n"
         "Japanese system and English otherwise; the L key and the information screen switch\n"
         "between them.\n"
      << ".PP\nPlay scripts drive the game by object path, one command a line, and check what\n"
         "happens; the same script runs headless or in the window, and the exit status tells\n"
         "whether every expectation held.\n"
      << ".SH OPTIONS\n";
    for (const OptionSpec& spec : optionTable()) {
        m << ".TP\n.B " << roff(spec.name);
        if (!spec.value.empty()) m << " \\fI" << roff(spec.value) << "\\fR";
        m << "\n" << roff(spec.help) << "\n";
    }
    m << ".SH KEYS\nIn the window, and on a game controller (in parentheses):\n";
    for (const ControlBinding& b : controlTable()) {
        m << ".TP\n\\fB" << roff(b.keysText) << "\\fR";
        if (!b.buttonsText.empty()) m << " (" << roff(b.buttonsText) << ")";
        m << "\n" << roff(b.help) << "\n";
    }
    m << ".PP\nThe left stick moves the focus as the D\\-pad does. The focus is a brass frame\n"
         "around one of the things that can be tapped; it shows after the first move and hides\n"
         "when the mouse is used.\n"
      << ".SH ENVIRONMENT\n"
      << ".TP\n.B HOLLOWKEY_ASSETS\nthe game's assets folder, instead of the one installed with it\n"
      << ".TP\n.B LANGUAGE, LC_ALL, LC_MESSAGES, LANG\nthe system language, where neither \\-\\-lang nor the\n"
         "configuration chooses one\n"
      << ".TP\n.B XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME\nwhere the save, the user configuration and\n"
         "the log are kept (see FILES)\n"
      << ".SH FILES\n"
      << ".TP\n.I $XDG_DATA_HOME/hollowkey/save.db\nthe saved progress (default "
         "\\fI~/.local/share/hollowkey/save.db\\fR)\n"
      << ".TP\n.I $XDG_CONFIG_HOME/hollowkey/config.yaml\nthe user configuration: the sound's volume and mute,\n"
         "the language, and any key of the shipped configuration (default \\fI~/.config/hollowkey\\fR)\n"
      << ".TP\n.I $XDG_STATE_HOME/hollowkey/hollowkey.log\nthe debug log (default "
         "\\fI~/.local/state/hollowkey\\fR)\n"
      << ".TP\n.I /usr/share/hollowkey\nthe game's assets and its shipped configuration, found beside the\n"
         "installed program\n"
      << ".SH EXIT STATUS\n0 when the game ends normally or a play script's every expectation holds; 1 when\n"
         "one failed or the game could not start; 2 for a bad command line.\n";
    return m.str();
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a == "-h" ? "--help" : a;
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : optionTable())
            if (s.name == name) spec = &s;
        if (!spec) {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (!spec->value.empty()) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!spec->apply(o, value, error)) return std::nullopt;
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
