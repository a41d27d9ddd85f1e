#include "server/tests/ClearClient.h"

namespace hks::test {

std::string clearForm(const std::string& app, int update) {
    return "app=" + app + "&process=out_num&update=" + std::to_string(update);
}

ClearClient::ClearClient(int port, bool keepAlive) : port_(port), keepAlive_(keepAlive) {}

ClearClient::Reply ClearClient::clear(const std::string& app, int update) {
    return send("POST", "/getclearno.php", clearForm(app, update), "application/x-www-form-urlencoded");
}

ClearClient::Reply ClearClient::send(const std::string& method, const std::string& path, const std::string& body,
                                     const std::string& contentType, const httplib::Headers& headers,
                                     httplib::Headers* replyHeaders) {
    if (!client_ || !keepAlive_) {
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        // Generous: a loaded machine is slow, and no test waits on these.
        client_->set_connection_timeout(30);
        client_->set_read_timeout(30);
        client_->set_write_timeout(30);
        client_->set_keep_alive(keepAlive_);
    }
    httplib::Request req;
    req.method = method;
    req.path = path;
    req.headers = headers;
    if (!contentType.empty()) req.set_header("Content-Type", contentType);
    req.body = body;
    Reply reply;
    auto res = client_->send(req);
    if (!res) {
        reply.error = httplib::to_string(res.error());
        client_.reset();
        return reply;
    }
    reply.status = res->status;
    reply.body = res->body;
    if (replyHeaders) *replyHeaders = res->headers;
    return reply;
}

}  // namespace hks::test
