#include "server/tests/ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace hks::test {

namespace {

bool has(const std::vector<std::string>& args, const std::string& flag) {
    return std::any_of(args.begin(), args.end(),
                       [&](const std::string& a) { return a == flag || a.rfind(flag + "=", 0) == 0; });
}

int exitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

pid_t ServiceProcess::spawn(const std::vector<std::string>& args, int& errFd) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{HKS_SERVER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, HKS_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("cannot start " HKS_SERVER_BINARY);
    }
    errFd = pipeFds[0];
    return pid;
}

ServiceProcess::ServiceProcess(std::vector<std::string> args) {
    if (!has(args, "--listen")) args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    if (!has(args, "--access-log")) args.insert(args.end(), {"--access-log", "off"});
    int errFd = -1;
    pid_ = spawn(args, errFd);
    reader_ = std::thread([this, errFd] {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(errFd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            std::lock_guard lock(m_);
            if (n <= 0) {
                closed_ = true;
                grew_.notify_all();
                break;
            }
            output_.append(buf, size_t(n));
            grew_.notify_all();
        }
        ::close(errFd);
    });
    static const std::regex listening("listening on [^ ]*:([0-9]+),");
    std::unique_lock lock(m_);
    std::smatch match;
    bool up = grew_.wait_for(lock, std::chrono::seconds(60), [&] {
        return std::regex_search(output_, match, listening) || closed_;
    });
    if (up && !match.empty()) {
        port_ = std::stoi(match[1]);
        return;
    }
    std::string out = output_;
    lock.unlock();
    kill();
    throw std::runtime_error("hollowkey-server did not come up:\n" + out);
}

ServiceProcess::~ServiceProcess() {
    if (pid_ > 0) kill();
    if (reader_.joinable()) reader_.join();
}

int ServiceProcess::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    return exitStatus(status);
}

void ServiceProcess::terminate() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

int ServiceProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    return wait();
}

void ServiceProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    wait();
}

size_t ServiceProcess::residentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}

size_t ServiceProcess::openSockets() const {
    // Sockets only: the store's files (journal, WAL) come and go while the service works.
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code linkError;
        auto target = std::filesystem::read_symlink(it->path(), linkError);
        if (!linkError && target.native().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

std::string ServiceProcess::output() {
    std::lock_guard lock(m_);
    return output_;
}

int ServiceProcess::run(const std::vector<std::string>& args, std::string& output) {
    int errFd = -1;
    pid_t pid = spawn(args, errFd);
    char buf[4096];
    output.clear();
    for (ssize_t n; (n = ::read(errFd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buf, size_t(n));
    }
    ::close(errFd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return exitStatus(status);
}

}  // namespace hks::test
