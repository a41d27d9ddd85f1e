/*
 * Checks from time to time whether the internet can be reached and stores the answer in the
 * platform's internetReachable flag. poll() keeps at most one worker thread going; the worker runs
 * check() on a copy of the options and posts answer() to the engine, so the worker never writes
 * the flag itself. The shared running flag tells poll() when the worker is through. In a browser
 * build poll() answers directly, without a thread.
 */
#include "engine/Reachability.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// Atomic because the worker clears the flag while poll() reads it; the worker holds its own shared
// pointer to it.
struct Reachability::State {
    std::atomic<bool> running{false};
};

Reachability::Reachability(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), state_(std::make_shared<State>()) {}

Reachability::~Reachability() {
    // A check ends within its time-out (and the name lookup's own).
    if (worker_.joinable()) worker_.join();
}

namespace {

void answer(Engine& e, bool reachable) {
    bool& known = e.platform().internetReachable;
    if (known != reachable) Log::info(reachable ? "The internet is reachable." : "The internet is not reachable.");
    known = reachable;
}

}  // namespace

void Reachability::poll() {
    auto now = std::chrono::steady_clock::now();
    if (state_->running) return;
    // last_ is when the previous check started, not when it ended: with 30 seconds, a check begun
    // at 100 s allows the next from 130 s.
    if (checked_ && now - last_ < std::chrono::duration<double>(options_.recheckSeconds)) return;
    checked_ = true;
    last_ = now;
#ifdef __EMSCRIPTEN__
    // A page has no threads to wait in, and the browser knows at once.
    answer(engine_, EM_ASM_INT({ return typeof navigator === 'undefined' || navigator.onLine ? 1 : 0; }) != 0);
#else
    // Assigning to a std::thread that is still joinable ends the program. With running already
    // false, the old worker has only endBackgroundWork() left to do.
    if (worker_.joinable()) worker_.join();  // the last one, done
    state_->running = true;
    Engine* e = &engine_;
    e->beginBackgroundWork();
    worker_ = std::thread([e, state = state_, o = options_] {
        bool reachable = check(o);
        e->post([e, reachable] { answer(*e, reachable); });
        state->running = false;
        e->endBackgroundWork();
    });
#endif
}

bool Reachability::check(const Options& o) {
    if (!hasDefaultRoute(o)) return false;
    return o.host.empty() || connects(o.host, o.port, o.timeoutSeconds);
}

bool Reachability::hasDefaultRoute(const Options& o) {
    std::ifstream v4(o.ipv4Routes), v6(o.ipv6Routes);
    if (!v4 && !v6) return true;
    std::string line;
    // Iface Destination Gateway Flags ...: destination 0, flag RTF_UP.
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway;
        unsigned flags = 0;
        // The flags are hexadecimal text: 0003 reads as 3, whose lowest bit is set, so that route
        // is up.
        if (f >> iface >> dest >> gateway >> std::hex >> flags && iface != "lo" && dest == "00000000" && (flags & 1))
            return true;
    }
    // Destination, prefix length, ..., flags, device: ::/0, RTF_UP, not lo.
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, prefix, src, srcPrefix, next, metric, refs, use, flags, iface;
        if (!(f >> dest >> prefix >> src >> srcPrefix >> next >> metric >> refs >> use >> flags >> iface)) continue;
        bool up = (std::strtoul(flags.c_str(), nullptr, 16) & 1) != 0;
        if (dest == std::string(32, '0') && prefix == "00" && up && iface != "lo") return true;
    }
    return false;
}

bool Reachability::connects(const std::string& host, const std::string& port, double timeoutSeconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    // Tries the addresses in turn until one connects. The time-out holds for each address: at 1.5
    // s (1500 ms), three silent ones take up to 4.5 s.
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t len = sizeof error;
            // A refused connection also ends the wait, so SO_ERROR must read 0 before the
            // connection counts as open.
            ok = ::poll(&p, 1, int(timeoutSeconds * 1000)) == 1 &&
                 getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

}  // namespace engine
