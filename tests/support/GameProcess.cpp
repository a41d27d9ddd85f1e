/*
 * Starts the game with fork and execv, catches its stderr through a pipe and collects its exit
 * status. For a run as the normal user, one shared NormalUserGame first settles which program file
 * to start. Whether that user can reach a file is asked in a forked child, because a process that
 * has given up root cannot take it back. After the constructor, wait() drains the pipe and then
 * reaps the child; kill() only sends the signal, so the reaping is still left to wait() or the
 * destructor.
 */
#include "tests/support/GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hk::test {

namespace {

constexpr uid_t kNormalUser = 65534;  // nobody

// The group goes first: once setuid has given up root, setgid would be refused. A process that is
// not root changes nothing.
bool becomeNormalUser() { return ::geteuid() != 0 || (::setgid(kNormalUser) == 0 && ::setuid(kNormalUser) == 0); }

// Whether the normal user may run the program and read and enter the data
// folder (asked as that user).
bool normalUserReaches(const std::filesystem::path& program, const std::filesystem::path& data) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // access() judges by the real user id, which setuid also changes when root calls it.
        bool ok = becomeNormalUser() && ::access(program.c_str(), X_OK) == 0 &&
                  ::access((data / "assets" / "scenes").c_str(), R_OK | X_OK) == 0;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game as the normal user runs it: the build's own, or a copy of it and
// of its data laid out as installed, in a folder of the temporary folder
// (removed when the tests end).
struct NormalUserGame {
    std::filesystem::path program;
    std::string unavailable;
    std::filesystem::path copy;

    NormalUserGame() {
        const std::filesystem::path data = std::filesystem::path(HK_TEST_ASSETS).parent_path();
        program = HK_GAME_BINARY;
        // Tests not run as root use the build without asking; `copy` then stays empty, and the
        // destructor removes nothing.
        if (::geteuid() != 0 || normalUserReaches(program, data)) return;
        std::string name = (std::filesystem::temp_directory_path() / "hk-test-game-XXXXXX").string();
        if (!::mkdtemp(name.data())) {
            unavailable = "no temporary folder for a copy of the game: " + std::string(std::strerror(errno)) + "; skipped";
            return;
        }
        copy = name;
        std::error_code ec;
        const std::filesystem::path bin = copy / "bin";
        // Keeps the data at the same place relative to the program; the path is folded as text, so
        // the folders need not exist yet.
        const std::filesystem::path installedData = (bin / HK_DATA_FROM_BIN).lexically_normal();
        std::filesystem::create_directories(bin, ec);
        std::filesystem::create_directories(installedData, ec);
        program = bin / "hollowkey";
        // A link where the file system allows it, else a copy.
        std::filesystem::create_hard_link(HK_GAME_BINARY, program, ec);
        // A copy that works clears ec, so a refused link does not stop the steps below.
        if (ec) std::filesystem::copy_file(HK_GAME_BINARY, program, ec);
        if (!ec) std::filesystem::copy(data / "assets", installedData / "assets", std::filesystem::copy_options::recursive, ec);
        if (!ec) std::filesystem::copy(data / "config", installedData / "config", std::filesystem::copy_options::recursive, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(copy, ec); !ec && it != decltype(it)(); ++it)
            std::filesystem::permissions(it->path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add, ec);
        // mkdtemp makes the folder with mode 0700, which would keep the normal user out of
        // everything inside.
        std::filesystem::permissions(copy, std::filesystem::perms(0755), ec);
        if (ec || !normalUserReaches(program, installedData))
            unavailable = "the normal user (nobody) can reach neither the build (" + std::string(HK_GAME_BINARY) +
                          ") nor a copy of the game in " + copy.string() +
                          (ec ? ": " + ec.message() : std::string(" (the temporary folder is private)")) + "; skipped";
    }
    ~NormalUserGame() {
        std::error_code ec;
        if (!copy.empty()) std::filesystem::remove_all(copy, ec);
    }
};

// Built on the first call and then shared, so the copy is made at most once per test process.
const NormalUserGame& normalUserGame() {
    static const NormalUserGame game;
    return game;
}

}  // namespace

std::string GameProcess::normalUserUnavailable() { return normalUserGame().unavailable; }

GameProcess::GameProcess(const GameRun& run) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = run.args;
    // Settled before the fork, so that any copy is made and owned by the parent, not by the child.
    args.insert(args.begin(), run.asNormalUser ? normalUserGame().program.string() : std::string(HK_GAME_BINARY));
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(run.keepErrors ? pipeFds[1] : null, 2);
        ::close(pipeFds[0]);
        for (auto& [k, v] : run.env) ::setenv(k.c_str(), v.c_str(), 1);
        if (!run.cwd.empty() && ::chdir(run.cwd.c_str()) != 0) ::_exit(97);
        // Comes last, so that the chdir above still has the tests' own rights. The exit codes tell
        // the failures apart: 96 for execv, 97 for the folder, 98 for the user.
        if (run.asNormalUser && !becomeNormalUser()) ::_exit(98);
        ::execv(argv[0], argv.data());
        ::_exit(96);
    }
    ::close(pipeFds[1]);
    stderr_ = pipeFds[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill();
        wait();
    }
    if (stderr_ >= 0) ::close(stderr_);
}

void GameProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

// Reads to the end of stderr before waitpid: a child that writes more than the pipe holds would
// otherwise block and never exit.
int GameProcess::wait() {
    if (pid_ <= 0) return -1;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(stderr_, buf, sizeof buf)) > 0) errors_.append(buf, size_t(n));
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Marks the child as reaped, so a later kill() cannot hit another process given the same id,
    // and a second wait() returns -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hk::test
