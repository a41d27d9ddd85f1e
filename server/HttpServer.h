#pragma once
// The HTTP library's server as the service runs it: the configured time-outs,
// keep-alive, body limit and bounded workers, and a listen backlog of our
// choosing (the library's own is a handful of connections, and a burst of
// clients beyond it would have its connections dropped while every worker
// is busy).

#include <httplib.h>

#include <string>

#include "server/ServiceConfig.h"

namespace hks {

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(const ServiceConfig& config);

    // Binds to the configured host and port (port 0: a free one) and
    // listens with the configured backlog. Returns the port bound, or -1.
    int bindConfigured();
    // Closes the listening socket, from any thread: listen_after_bind()
    // returns once the requests in flight are answered. Unlike the library's
    // stop(), it also holds when it comes before listening has begun.
    void stopListening();

private:
    const ServiceConfig& config_;
};

}  // namespace hks
