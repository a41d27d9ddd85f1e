/*
 * Keeps the connections to the game processes and turns what arrives on them into message and
 * closed events. start() opens the socket and forks the template process; poll() then accepts
 * connections, reads them and reaps ended children. An entry in inboxes_ is what makes a
 * connection known, and broken_ marks those whose sending failed until the next poll() reports
 * them.
 */
#include "checker/ProcessPool.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "checker/Message.h"
#include "checker/Protocol.h"
#include "checker/RoomProcess.h"
#include "checker/Socket.h"

namespace hk::check {

namespace {
// A handler may safely do little more than set such a flag; the reaping itself is left to poll().
volatile sig_atomic_t g_childEnded = 0;
void onChildEnded(int) { g_childEnded = 1; }
}  // namespace

ProcessPool::~ProcessPool() { stop(); }

bool ProcessPool::start(std::string& error) {
    socket_ = Socket::uniqueName();
    listener_ = Socket::listen(socket_);
    if (listener_ < 0) {
        error = std::string("cannot open the checker's socket: ") + std::strerror(errno);
        return false;
    }
    // Orphaned game processes come to this process, which reaps them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Writing to a process that has gone then fails with an error, which Message::send returns as
    // false, instead of ending this process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, onChildEnded);
    // Set before the fork, so that stop() also cleans up when the fork fails.
    started_ = true;
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(listener_);
        ::close(epoll_);
        RoomProcess::runTemplate(o_, socket_);
    }
    if (pid < 0) {
        error = std::string("cannot fork the room's template: ") + std::strerror(errno);
        return false;
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = listener_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &ev);
    return true;
}

void ProcessPool::accept() {
    for (int fd; (fd = Socket::accept(listener_)) >= 0;) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
        inboxes_[fd];
    }
}

void ProcessPool::forget(int fd) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    inboxes_.erase(fd);
    broken_.erase(fd);
    ::close(fd);
}

void ProcessPool::poll(Events& to, int ms) {
    // Closes that sends found, first: their processes are gone.
    while (!broken_.empty()) {
        // The connection is forgotten before the event is told, so a send to it from the handler
        // does nothing. The loop starts from begin() each time because the handler may change the
        // map.
        int fd = broken_.begin()->first;
        forget(fd);
        to.closed(fd);
    }
    epoll_event events[256];
    int n = epoll_wait(epoll_, events, 256, ms);
    for (int i = 0; i < n; ++i) {
        int fd = events[i].data.fd;
        if (fd == listener_) {
            accept();
            continue;
        }
        auto it = inboxes_.find(fd);
        // An earlier event of this same batch may have dismissed the connection.
        if (it == inboxes_.end()) continue;
        // Even when the peer has gone, the whole messages already in are handed over before the
        // close is told.
        bool open = it->second.fill(fd);
        // A message may close this very connection (or others): look it up anew each time.
        for (;;) {
            it = inboxes_.find(fd);
            if (it == inboxes_.end() || broken_.count(fd)) break;
            auto m = it->second.next();
            if (!m) break;
            to.message(fd, *m);
        }
        if (!open && inboxes_.count(fd) && !broken_.count(fd)) {
            forget(fd);
            to.closed(fd);
        }
    }
    if (g_childEnded) {
        // Cleared before reaping, so a child that ends meanwhile sets it again. One signal can
        // stand for several children, hence the loop.
        g_childEnded = 0;
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
}

// A failure is only noted here, so closed() is never called from inside a send.
void ProcessPool::send(int fd, const Message& m) {
    if (!inboxes_.count(fd) || broken_.count(fd)) return;
    if (!m.send(fd)) broken_[fd] = true;
}

// The caller gets no closed event for a connection it dismisses itself.
void ProcessPool::dismiss(int fd) {
    if (!inboxes_.count(fd)) return;
    Message(kExit).send(fd);
    forget(fd);
}

void ProcessPool::stop() {
    if (!started_) return;
    started_ = false;
    for (auto& [fd, inbox] : inboxes_) {
        Message(kExit).send(fd);
        ::close(fd);
    }
    inboxes_.clear();
    broken_.clear();
    if (listener_ >= 0) ::close(listener_);
    if (epoll_ >= 0) ::close(epoll_);
    listener_ = epoll_ = -1;
    // Blocks until no child is left, including the orphans this process has adopted.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    std::signal(SIGCHLD, SIG_DFL);
}

}  // namespace hk::check
