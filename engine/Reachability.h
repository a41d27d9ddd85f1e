#pragma once
// Whether the internet can be reached, found out beside the game and kept
// for a while, as a phone's system reports it: the routing table must hold
// a default route, and when a probe is given (a host and port, such as the
// deployment's own server) a TCP connection to it must open within the
// time-out. A check runs on a thread of its own and its answer is posted to
// the main thread, where it becomes Platform::internetReachable; no frame
// ever waits for one. Until the first answer the platform's value stands.
// In a browser page the browser's own answer (navigator.onLine) is read.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class Engine;

class Reachability {
public:
    struct Options {
        std::string host;  // the probe; empty: the routing table alone
        std::string port;
        double timeoutSeconds = 1.5;
        double recheckSeconds = 30;
        std::filesystem::path ipv4Routes = "/proc/net/route";
        std::filesystem::path ipv6Routes = "/proc/net/ipv6_route";
    };

    Reachability(Engine& engine, Options options);
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // Once a frame: starts a check when none runs and the last answer is
    // older than recheckSeconds (or there is none yet).
    void poll();

    // The check itself, on the calling thread.
    static bool check(const Options& o);
    // A default route (IPv4 or IPv6, not on the loopback device) in the
    // routing tables; true when neither table can be read (nothing to tell).
    static bool hasDefaultRoute(const Options& o);
    // A TCP connection to host:port opens within the time-out.
    static bool connects(const std::string& host, const std::string& port, double timeoutSeconds);

private:
    struct State;
    Engine& engine_;
    Options options_;
    std::shared_ptr<State> state_;
    std::thread worker_;
    std::chrono::steady_clock::time_point last_{};
    bool checked_ = false;
};

}  // namespace engine
