#pragma once
// The game's own program run as a process of its own, as a player or an
// operator starts it: arguments, environment, working folder, and (when the
// tests run as root) as a normal user, for whom permissions hold. Where that
// user cannot reach the build (a clone in root's own folder or in a private
// temporary one), the game and its data are copied to a place it can.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace hk::test {

struct GameRun {
    std::vector<std::string> args;                           // after the program's name
    std::vector<std::pair<std::string, std::string>> env;    // set over the test's own
    std::filesystem::path cwd;                               // empty: the test's
    bool asNormalUser = false;  // see normalUserUnavailable()
    bool keepErrors = true;  // else stderr goes nowhere (a long run fills no pipe)
};

class GameProcess {
public:
    explicit GameProcess(const GameRun& run);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Why the game cannot run as a normal user here (a test then skips);
    // empty when it can.
    static std::string normalUserUnavailable();

    void kill();
    // Waits for the end: the exit status (-1 when killed by a signal) and
    // all it wrote to stderr (when kept).
    int wait();
    const std::string& errors() const { return errors_; }

private:
    pid_t pid_ = -1;
    int stderr_ = -1;
    std::string errors_;
};

}  // namespace hk::test
