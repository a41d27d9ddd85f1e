/*
 * Builds three texts as strings: the --help screen, the game's manual page and the room checker's
 * manual page. The parts that list options and keys are made by looping over the option table and
 * the control table, so a new row there shows up here without a change. The prose around them is
 * fixed text. The manual pages are written in roff, where table texts pass through an escaping
 * helper and the fixed prose carries its escapes already. Nothing is kept between calls, and
 * printing is left to the caller.
 */
#include "app/Usage.h"

#include <algorithm>
#include <sstream>

#include "app/ControlTable.h"
#include "app/Options.h"

namespace hk {

// The options come ready wrapped from optionsText(). The keys are laid out here with the same
// indent and width, so both lists line up.
std::string usageText() {
    constexpr size_t kIndent = kHelpIndent, kWidth = kHelpWidth;
    std::ostringstream out;
    out << "Usage: hollowkey [options]\n" << optionsText();
    out << "\nKeys in the window (and on a game controller):\n";
    for (const ControlBinding& b : controlTable()) {
        std::string head = "  " + b.keysText + (b.buttonsText.empty() ? "" : " (" + b.buttonsText + ")");
        // Pads the head so that the help starts at column 25: a head of 10 characters gets 15
        // spaces, one of 24 gets 1. A longer head gets a single space, and testing for it first
        // keeps the unsigned subtraction from wrapping round to a huge count.
        out << head << std::string(head.size() + 1 > kIndent ? 1 : kIndent - head.size(), ' ');
        // The column passed on is where the head and its padding really ended, 31 for a head of
        // 30, so the first line is broken at the right width. The lines after it start at the
        // plain indent.
        wrapWords(out, b.help, std::max(head.size() + 1, kIndent), kIndent, kWidth);
    }
    out << "  The left stick moves the focus as the D-pad does.\n";
    return out.str();
}

namespace {

// Text for man(7): backslashes doubled, hyphens as minus signs (what a
// reader types), and no line starting with a control character.
std::string roff(const std::string& text) {
    // One pass over the input, so the backslashes put in are not escaped a second time. A
    // backslash becomes \e, which roff prints as its escape character, and "--lang" becomes
    // "\-\-lang".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The \& prints nothing but takes the first place on the line, so a leading full stop or
    // apostrophe is no longer read as a request. Only the start of the whole text is tested, so
    // this suits text without line breaks of its own.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// Shared by both manual pages, so they list the same options in the table's order.
void optionsSection(std::ostream& m) {
    m << ".SH OPTIONS\n";
    for (const OptionSpec& spec : optionTable()) {
        // .TP takes the next line as the tag and what follows as its indented text, so name and
        // argument must stay on one line and the help must start a new one. An option "--record"
        // with the argument "FILE" gives ".B \-\-record \fIFILE\fR".
        m << ".TP\n.B " << roff(spec.name);
        if (!spec.value.empty()) m << " \\fI" << roff(spec.value) << "\\fR";
        m << "\n" << roff(spec.help) << "\n";
    }
}

}  // namespace

// The literals here are roff source, not plain text: a hyphen to be typed is written as \-, with
// the backslash doubled again for C++. A request such as .SH or .TP counts only at the start of a
// line, so the piece before it must end in a line break.
std::string manPage() {
    std::ostringstream m;
    // The arguments are the title, the section (6 is for games), the date, the source and the
    // manual's name. The date is left empty, and HK_VERSION has to be defined by the build.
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
         "whether every expectation held. A script's first line \\fB#!\\fR \\fIoptions\\fR gives options\n"
         "of its run; the command line's win where both give one.\n"
      << ".PP\nOnly warnings and errors reach the terminal; the whole debug log is in the log\n"
         "file (see FILES), and \\fB\\-\\-verbose\\fR echoes it on standard error.\n";
    optionsSection(m);
    m << ".SH KEYS\nIn the window, and on a game controller (in parentheses):\n";
    for (const ControlBinding& b : controlTable()) {
        // The bold is switched on and off inside the line instead of with .B, because the buttons
        // follow on the same tag line in the ordinary face.
        m << ".TP\n\\fB" << roff(b.keysText) << "\\fR";
        if (!b.buttonsText.empty()) m << " (" << roff(b.buttonsText) << ")";
        m << "\n" << roff(b.help) << "\n";
    }
    // The note on the left stick is fixed text and also stands in usageText(), so a change to one
    // needs the same change in the other.
    m << ".PP\nThe left stick moves the focus as the D\\-pad does. The focus is a brass frame\n"
         "around one of the things that can be tapped; it shows after the first move and hides\n"
         "when the mouse is used.\n"
      << ".SH ENVIRONMENT\n"
      << ".TP\n.B HOLLOWKEY_ASSETS\nthe game's assets folder, instead of the one installed with it\n"
      << ".TP\n.B LANGUAGE, LC_ALL, LC_MESSAGES, LANG\nthe system language, where neither \\-\\-lang nor the\n"
         "configuration chooses one\n"
      << ".TP\n.B XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_CACHE_HOME\nwhere the save, the user\n"
         "configuration, the log and the cache are kept (see FILES)\n"
      << ".SH FILES\n"
      << ".TP\n.I $XDG_DATA_HOME/hollowkey/save.db\nthe saved progress (default "
         "\\fI~/.local/share/hollowkey/save.db\\fR)\n"
      << ".TP\n.I $XDG_CONFIG_HOME/hollowkey/config.yaml\nthe user configuration: the sound's volume and mute,\n"
         "the language, and any key of the shipped configuration (default \\fI~/.config/hollowkey\\fR)\n"
      << ".TP\n.I $XDG_STATE_HOME/hollowkey/hollowkey.log\nthe debug log (default "
         "\\fI~/.local/state/hollowkey\\fR)\n"
      << ".TP\n.I $XDG_CACHE_HOME/hollowkey/scenes\nthe scene files, parsed, for a quicker start; any of it may be\n"
         "removed at any time (default \\fI~/.cache/hollowkey/scenes\\fR)\n"
      << ".TP\n.I /usr/games/hollowkey, /usr/games/hollowkey\\-check\nthe game and its room checker\n"
      << ".TP\n.I /usr/share/hollowkey\nthe game's assets and its shipped configuration, found from the\n"
         "installed program's folder (\\fI../share/hollowkey\\fR)\n"
      << ".SH EXIT STATUS\n0 when the game ends normally or a play script's every expectation holds; 1 when\n"
         "one failed or the game could not start; 2 for a bad command line.\n"
      << ".SH SEE ALSO\n.BR hollowkey\\-check (6)\n";
    return m.str();
}

// Follows the layout of manPage(), but without sections for keys or files. Since the options
// section lists the whole table, the description names the options that matter to the checker.
std::string checkerManPage() {
    std::ostringstream m;
    m << ".TH HOLLOWKEY\\-CHECK 6 \"\" \"hollowkey " << HK_VERSION << "\" \"Games\"\n"
      << ".SH NAME\nhollowkey\\-check \\- the room checker of hollowkey\n"
      << ".SH SYNOPSIS\n.B hollowkey\\-check \\-\\-check\\-room\n[\\fIoptions\\fR]\n"
      << ".SH DESCRIPTION\n"
      << "Explores every state of a room that a player can reach from a new game, through the\n"
         "real game, and reports the shortest way out, every dead end with the taps that lead\n"
         "into it, the hint check, and what no state uses. It runs the game in processes of\n"
         "its own over stores in memory: the player's saved progress is never touched.\n"
         "\\fBhollowkey \\-\\-check\\-room\\fR runs it with the same command line; it takes the\n"
         "options of \\fBhollowkey\\fR(6), of which these matter here: \\fB\\-\\-scene\\fR (the room,\n"
         "default main), \\fB\\-\\-check\\-report\\fR, \\fB\\-\\-jobs\\fR and \\fB\\-\\-lang\\fR.\n";
    optionsSection(m);
    m << ".SH ENVIRONMENT\n"
      << ".TP\n.B HOLLOWKEY_ASSETS\nthe assets folder of the room to check, instead of the one installed with the game\n"
      << ".SH EXIT STATUS\n0 when the room passes; 1 when it does not; 2 for a bad command line or a report\n"
         "that cannot be written.\n"
      << ".SH SEE ALSO\n.BR hollowkey (6)\n";
    return m.str();
}

}  // namespace hk
