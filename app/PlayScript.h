#pragma once
// Play scripts: a plain text of commands, one a line ("#" starts a comment),
// that drive the game through taps by object path and check what happens.
// The same script runs headless or in the window. A first line "#! OPTIONS"
// gives command-line options of its run ("#! --lang ja --ads fail"), which
// the game applies under its own command line's.
//
//   scene NAME              load a scene as the game starts it (any scene but
//                           "loading" gets the process's kept objects first)
//   tap PATH                press and release on the object's tap area, through
//                           hit testing; fails when it is hidden, off or covered
//   press PATH | release [X Y] | click X Y   (X Y in design pixels; a release
//                           elsewhere than the press drags off it: no tap)
//   wait SECONDS            game time: frames at 60 a second
//   key NAME                a key down and up, as the window takes it (SDL's key
//                           names: Tab, shift+Tab, Left, Return, Space, Escape,
//                           +, -, M, L; "back" is Escape), then a frame
//   pad BUTTON              a game controller's button likewise (a, b, dpleft,
//                           dpright, dpup, dpdown, leftshoulder, rightshoulder)
//   focus lost | focus gained | restart
//   expect focus PATH | expect focus none   what has the keyboard focus
//   expect active PATH | expect inactive PATH
//   expect flag KEY VALUE | expect store KEY VALUE | expect log TEXT
//   expect items A,B,,,,    the six inventory slots in memory (empty for none)
//   expect config KEY VALUE the user's configuration file holds KEY: VALUE
//   expect sound NAME | expect silence (nothing played since the previous
//                           expect sound or silence) | expect text PATH TEXT (as shown, without the
//                           zero-width spaces of phrase marks, a line break
//                           written as a space) | expect scene NAME
//   await log TEXT          frames until the log has TEXT: of no game time while
//                           work on another thread (an HTTP reply, a network
//                           check) is on its way, else of game time, at most 10 s
//   screenshot FILE
//   set KEY VALUE           write a flag and save, as progress would
//   give ITEM               put an item into its slot and save
//   config KEY VALUE        a configuration value for the rest of this run, in
//                           memory only (a restart reads the files again)
// (set and give stand in for steps a script does not want to play again)
//
// PATH is "/Root/Child/..." or the name of an object.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class Object;
}

namespace hk {

// What a script drives: the headless runner or the window.
class Controls;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::Engine& engine() = 0;
    virtual Controls& controls() = 0;  // what the keys and buttons do
    virtual void frame() = 0;      // one frame of game time (and a picture, in the window)
    virtual void restart() = 0;    // a new process over the same store
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // After each line, so that a watcher can follow what it did.
    virtual void pause(const std::string& /*command*/) {}
    // The run ends early (the window was closed).
    virtual bool stopped() { return false; }
};

struct ScriptLine {
    int number = 0;
    std::string command;             // "tap", "expect active", ...
    std::vector<std::string> words;  // the words after the command
    std::string rest;                // the text after the command
};

class PlayScript {
public:
    static std::optional<PlayScript> parse(const std::string& text, const std::string& fileName,
                                           std::string& error);
    static std::optional<PlayScript> load(const std::filesystem::path& file, std::string& error);

    // Runs every line; returns the number of failed lines (0: all held).
    // A failed line is reported and the run goes on, except after a failed
    // scene load or tap, where the rest could only fail too.
    int run(ScriptHost& host, std::ostream& report);

    const std::vector<ScriptLine>& lines() const { return lines_; }
    // The words of a first line "#! OPTIONS"; none without one.
    const std::vector<std::string>& options() const { return options_; }

private:
    bool runLine(const ScriptLine& line, ScriptHost& host, std::string& failure, bool& fatal);
    engine::Object* find(engine::Engine& e, const std::string& path);
    bool logged(const std::string& text);

    std::string file_;
    std::vector<ScriptLine> lines_;
    std::vector<std::string> options_;
    size_t logMark_ = 0;
    size_t soundMark_ = 0;
    engine::Vec2 lastPoint_{};
};

}  // namespace hk
