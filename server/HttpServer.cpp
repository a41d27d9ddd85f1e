#include "server/HttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "server/WorkerPool.h"

namespace hks {

namespace {

template <class Set>
void setSeconds(double s, Set set) {
    auto whole = time_t(s);
    set(whole, time_t((s - double(whole)) * 1e6));
}

}  // namespace

HttpServer::HttpServer(const ServiceConfig& config) : config_(config) {
    setSeconds(config.readTimeout, [this](time_t s, time_t us) { set_read_timeout(s, us); });
    setSeconds(config.writeTimeout, [this](time_t s, time_t us) { set_write_timeout(s, us); });
    set_keep_alive_timeout(config.keepAliveTimeout);
    set_keep_alive_max_count(size_t(config.keepAliveMax));
    set_payload_max_length(config.maxBody);
    set_tcp_nodelay(true);
    size_t threads = size_t(config.threads);
    new_task_queue = [threads] { return new WorkerPool(threads); };
}

int HttpServer::bindConfigured() {
    int bound = config_.port == 0 ? bind_to_any_port(config_.host)
                                  : (bind_to_port(config_.host, config_.port) ? config_.port : -1);
    if (bound < 0) return -1;
    // Listening again on a listening socket changes its backlog.
    if (::listen(svr_sock_, config_.backlog) != 0) return -1;
    return bound;
}

void HttpServer::stopListening() {
    socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
    if (sock == INVALID_SOCKET) return;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace hks
