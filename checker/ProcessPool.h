#pragma once
// The game processes of a room check, as the coordinator sees them: one
// connection each, on a local socket that every process connects to on its
// own. The pool forks the template (RoomProcess), accepts every process
// that comes in, reads their messages and hands them on whole, sends, and
// at the end tells every process to exit and reaps them all. What the
// processes are for is the search's business (Search).

#include <string>
#include <unordered_map>

#include "checker/CheckOptions.h"
#include "checker/Inbox.h"

namespace hk::check {

class Message;

class ProcessPool {
public:
    class Events {
    public:
        virtual ~Events() = default;
        virtual void message(int fd, Message& m) = 0;
        // The process is gone (it ended, or a send to it failed); its
        // messages that came before were handed on first.
        virtual void closed(int fd) = 0;
    };

    explicit ProcessPool(const CheckOptions& o) : o_(o) {}
    ~ProcessPool();
    ProcessPool(const ProcessPool&) = delete;
    ProcessPool& operator=(const ProcessPool&) = delete;

    // Opens the socket and forks the template; false with the reason.
    bool start(std::string& error);
    // Waits up to `ms` for what the processes say and hands it on.
    void poll(Events& to, int ms);
    // A failed send closes the connection: closed() comes at the next poll.
    void send(int fd, const Message& m);
    // Tells the process to exit and forgets it.
    void dismiss(int fd);
    // Every process told to exit, and every one reaped.
    void stop();

private:
    void accept();
    void forget(int fd);

    const CheckOptions& o_;
    int epoll_ = -1, listener_ = -1;
    std::string socket_;
    std::unordered_map<int, Inbox> inboxes_;
    std::unordered_map<int, bool> broken_;  // sends failed: closed at the next poll
    bool started_ = false;
};

}  // namespace hk::check
