#pragma once
// hollowkey-server as a real process for tests: started with the given
// arguments on a free loopback port, its standard error collected, stopped
// by SIGTERM or killed by SIGKILL.

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hks::test {

class ServiceProcess {
public:
    // Starts the service and waits until it listens; --listen 127.0.0.1:0
    // and --access-log off are added unless the arguments give them. Throws
    // std::runtime_error with its output when it does not come up.
    explicit ServiceProcess(std::vector<std::string> args);
    ~ServiceProcess();  // kills it if still running

    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Its resident memory now, in bytes, and how many sockets it has open.
    size_t residentBytes() const;
    size_t openSockets() const;
    // SIGTERM, then waits: the exit status (128 + signal when killed).
    int stop();
    // SIGTERM without waiting.
    void terminate();
    // SIGKILL, then waits.
    void kill();
    // What it wrote to standard error so far.
    std::string output();

    // Runs the service to its end (for arguments it refuses): the exit
    // status, and its standard error in `output`.
    static int run(const std::vector<std::string>& args, std::string& output);

private:
    static pid_t spawn(const std::vector<std::string>& args, int& errFd);
    int wait();

    pid_t pid_ = -1;
    int port_ = 0;
    std::mutex m_;
    std::condition_variable grew_;
    std::string output_;
    bool closed_ = false;
    std::thread reader_;
};

}  // namespace hks::test
