#include "tests/support/GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hk::test {

GameProcess::GameProcess(const GameRun& run) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = run.args;
    args.insert(args.begin(), HK_GAME_BINARY);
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
        if (run.asNormalUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(98);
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

int GameProcess::wait() {
    if (pid_ <= 0) return -1;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(stderr_, buf, sizeof buf)) > 0) errors_.append(buf, size_t(n));
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hk::test
