#pragma once
// The service's HTTP face:
//   POST /getclearno.php  form app, process=out_num, update=1|0: the new
//                         (update=1) or current (update=0) count as decimal text
//   OPTIONS /getclearno.php  a browser's preflight
//   GET /healthz          "ok" while the counts can be read
// A bad form is 400, an unknown app 400, a form that is not URL-encoded 415,
// a refused origin 403, another method 405, another path 404, a body over
// the limit 413: none of them counts anything. A store that fails is 503.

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

    // Binds the configured address; returns the port, or -1.
    int bind();
    // Serves until stop(); returns once the requests in flight are answered.
    // False when the listening socket failed.
    bool run();
    // From any thread.
    void stop();

private:
    void clearNumber(const httplib::Request& req, httplib::Response& res);
    void preflight(const httplib::Request& req, httplib::Response& res);
    void health(const httplib::Request& req, httplib::Response& res);
    void begin(const httplib::Request& req, httplib::Response& res);
    void logged(const httplib::Request& req, const httplib::Response& res);

    ClearCounter& counter_;
    AccessLog* log_;
    std::set<std::string> apps_;
    CorsPolicy cors_;
    RequestIds ids_;
    HttpServer http_;
};

}  // namespace hks
