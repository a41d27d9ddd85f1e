#pragma once
// The service's HTTP face:
//   POST /getclearno.php  form app, process=out_num, update=1|0: the new
//                         (update=1) or current (update=0) count as decimal text
//   OPTIONS /getclearno.php  a browser's preflight
//   GET /healthz          "ok" while the counts can be read
// A bad form is 400, an unknown app 400, a form that is not URL-encoded 415,
// a refused origin 403, another method 405, another path 404, a body over
// the limit 413: none of them counts anything. A store that fails is 503.

#include <memory>
#include <set>
#include <string>

#include "server/AccessLog.h"
#include "server/ClearCounter.h"
#include "server/CorsPolicy.h"
#include "server/HttpServer.h"
#include "server/RequestIds.h"
#include "server/ServiceConfig.h"

namespace hks {

class ClearNumberService {
public:
    // `log` may be null: no access log.
    ClearNumberService(const ServiceConfig& config, ClearCounter& counter, AccessLog* log);

    // Binds the configured address; returns the port, or -1 with why in `error`.
    int bind(std::string& error);
    // Serves until stop() and its drain are over.
    void run();
    // From any thread.
    void stop();

private:
    struct Exchange;

    void serve(const HttpRequest& req, const boost::asio::ip::address& peer, HttpServer::Reply reply);
    void clearNumber(const HttpRequest& req, const std::shared_ptr<Exchange>& x);
    void preflight(const HttpRequest& req, const std::shared_ptr<Exchange>& x);
    void health(const std::shared_ptr<Exchange>& x);
    HttpResponse refused(int status, const std::string& why, const HttpRequest* head,
                         const boost::asio::ip::address& peer);
    // Sends the answer, with the exchange's headers, and logs it.
    void finish(Exchange& x, HttpResponse res);
    // Logs the exchange's answer; the entry takes the exchange's texts.
    void logged(Exchange& x, const HttpResponse& res);

    ClearCounter& counter_;
    AccessLog* log_;
    std::set<std::string> apps_;
    CorsPolicy cors_;
    RequestIds ids_;
    HttpServer http_;
};

}  // namespace hks
