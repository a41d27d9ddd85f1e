/*
 * Takes each request from the HTTP server to one answer. serve() copies what it needs into an
 * Exchange and picks a handler by path and method; the handler answers at once or gives the
 * counter a callback that keeps the Exchange alive. That callback may run on the counter's writer
 * thread, after serve() has returned. Both ways end in finish(), which adds the common headers,
 * logs and replies. Requests the server turns away itself come through refused(), which returns
 * its response instead.
 */
#include "server/ClearNumberService.h"

#include <chrono>
#include <optional>

#include "server/FormBody.h"

namespace hks {

namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

// One request, from its arrival to its answer: what the answer's headers
// and the access log need of it.
struct ClearNumberService::Exchange {
    Clock::time_point start = Clock::now();
    boost::asio::ip::address peer;
    std::string id, method, target, forwardedFor, origin, app;
    bool corsAllowed = false;
    // Stays -1 unless the form passed every check; then it is 1 or 0.
    int update = -1;
    std::optional<int64_t> number;
    HttpServer::Reply reply;
};

namespace {

HttpResponse answer(int status, const std::string& text) {
    HttpResponse res;
    res.result(status);
    res.set(http::field::content_type, "text/plain; charset=utf-8");
    res.body() = text + "\n";
    return res;
}

HttpResponse wrongMethod(const char* allowed) {
    HttpResponse res = answer(405, std::string("method not allowed; use ") + allowed);
    res.set(http::field::allow, allowed);
    return res;
}

bool isUrlEncodedForm(const HttpRequest& req) {
    std::string_view type = req[http::field::content_type];
    const std::string_view want = "application/x-www-form-urlencoded";
    if (type.size() < want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if ((type[i] >= 'A' && type[i] <= 'Z' ? char(type[i] - 'A' + 'a') : type[i]) != want[i]) return false;
    // A matching prefix is not enough: "application/x-www-form-urlencoded; charset=utf-8" passes,
    // "application/x-www-form-urlencoded2" does not.
    return type.size() == want.size() || type[want.size()] == ';' || type[want.size()] == ' ';
}

// The path of a request target: the query goes, and so do the scheme and
// host of an absolute one.
std::string_view pathOf(std::string_view target) {
    if (target.starts_with("http://") || target.starts_with("https://")) {
        size_t slash = target.find('/', target.find("://") + 3);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    return target.substr(0, target.find('?'));
}

// A field that the form must have exactly once.
const std::string* single(const FormBody& form, const char* name, std::string& error) {
    size_t n = form.count(name);
    if (n == 1) return form.get(name);
    error = std::string(name) + (n == 0 ? ": missing" : ": given more than once");
    return nullptr;
}

}  // namespace

// http_ is declared last, so the members its callbacks reach through `this` are built before it
// and destroyed after it.
ClearNumberService::ClearNumberService(const ServiceConfig& config, ClearCounter& counter, AccessLog* log)
    : counter_(counter), log_(log), apps_(config.apps.begin(), config.apps.end()), cors_(config.corsOrigins),
      http_(
          config,
          [this](const HttpRequest& req, const boost::asio::ip::address& peer, HttpServer::Reply reply) {
              serve(req, peer, std::move(reply));
          },
          [this](int status, const std::string& why, const HttpRequest* head, const boost::asio::ip::address& peer) {
              return refused(status, why, head, peer);
          }) {}

int ClearNumberService::bind(std::string& error) { return http_.bind(error); }

void ClearNumberService::run() { http_.run(); }

void ClearNumberService::stop() { http_.stop(); }

void ClearNumberService::serve(const HttpRequest& req, const boost::asio::ip::address& peer, HttpServer::Reply reply) {
    auto x = std::make_shared<Exchange>();
    x->peer = peer;
    x->reply = std::move(reply);
    std::string given(req["X-Request-Id"]);
    x->id = RequestIds::acceptable(given) ? given : ids_.next();
    x->method = std::string(req.method_string());
    x->target = std::string(req.target());
    x->forwardedFor = std::string(req["X-Forwarded-For"]);
    // Checked for every path, so that error answers such as a 404 also carry the headers an
    // allowed origin's script needs to read them.
    if (cors_.check(req) == CorsPolicy::Verdict::Allowed) {
        x->corsAllowed = true;
        x->origin = std::string(req[http::field::origin]);
    }

    std::string_view path = pathOf(req.target());
    http::verb method = req.method();
    if (path == "/getclearno.php") {
        if (method == http::verb::post) return clearNumber(req, x);
        if (method == http::verb::options) return preflight(req, x);
        return finish(*x, wrongMethod("POST, OPTIONS"));
    }
    if (path == "/healthz") {
        if (method == http::verb::get || method == http::verb::head) return health(x);
        return finish(*x, wrongMethod("GET, HEAD"));
    }
    finish(*x, answer(404, "not found"));
}

void ClearNumberService::clearNumber(const HttpRequest& req, const std::shared_ptr<Exchange>& x) {
    // Decided before the body is looked at, so a refused origin cannot move a count. A request
    // with the NoOrigin verdict goes on.
    if (cors_.check(req) == CorsPolicy::Verdict::Refused) return finish(*x, answer(403, "origin not allowed"));
    if (!isUrlEncodedForm(req))
        return finish(*x, answer(415, "expected a form, application/x-www-form-urlencoded"));
    std::string error;
    auto form = FormBody::parse(req.body(), error);
    if (!form) return finish(*x, answer(400, error));
    const std::string* app = single(*form, "app", error);
    if (!app) return finish(*x, answer(400, error));
    // Cut to 64 bytes for the log, and set before the lookup so that an unknown app is logged too.
    // The lookup and the counter use the full name.
    x->app = app->substr(0, 64);
    if (!apps_.contains(*app)) return finish(*x, answer(400, "app: not counted here"));
    const std::string* process = single(*form, "process", error);
    if (!process) return finish(*x, answer(400, error));
    if (*process != "out_num") return finish(*x, answer(400, "process: expected out_num"));
    const std::string* update = single(*form, "update", error);
    if (!update) return finish(*x, answer(400, error));
    if (*update != "1" && *update != "0") return finish(*x, answer(400, "update: expected 1 or 0"));
    x->update = *update == "1";

    // Holds the Exchange but nothing of req or form: the form is gone once this method returns,
    // and the answer may come later.
    auto done = [this, x](const ClearCounter::Answer& got) {
        if (got.status != ClearCounter::Answer::Status::Ok) {
            // The store's own words go to the service's log, not to the client.
            return finish(*x, answer(503, got.status == ClearCounter::Answer::Status::Refused ? "count unavailable"
                                                                                           : "storage unavailable"));
        }
        x->number = got.number;
        HttpResponse res;
        res.result(200);
        res.set(http::field::content_type, "text/plain; charset=utf-8");
        res.set(http::field::cache_control, "no-store");
        // Set directly rather than through answer(), which would add a newline: the body is the
        // digits alone.
        res.body() = std::to_string(got.number);
        finish(*x, std::move(res));
    };
    // An increment needs the writer's commit; a plain read can share one with others asked for in
    // the same turn of this thread's loop.
    if (x->update)
        counter_.increment(*app, std::move(done));
    else
        counter_.currentSoon(*app, std::move(done), HttpServer::later);
}

void ClearNumberService::preflight(const HttpRequest& req, const std::shared_ptr<Exchange>& x) {
    HttpResponse res;
    switch (cors_.check(req)) {
        case CorsPolicy::Verdict::Allowed:
            // serve() has set corsAllowed in this case, so finish() adds the origin's headers to
            // what is set here.
            cors_.preflight(res, "POST, OPTIONS");
            break;
        case CorsPolicy::Verdict::Refused:
            return finish(*x, answer(403, "origin not allowed"));
        case CorsPolicy::Verdict::NoOrigin:
            res.set(http::field::allow, "POST, OPTIONS");
            res.result(204);
            break;
    }
    finish(*x, std::move(res));
}

void ClearNumberService::health(const std::shared_ptr<Exchange>& x) {
    auto done = [this, x](const ClearCounter::Answer& got) {
        HttpResponse res = got.status == ClearCounter::Answer::Status::Ok ? answer(200, "ok")
                                                                          : answer(503, "storage unavailable");
        res.set(http::field::cache_control, "no-store");
        finish(*x, std::move(res));
    };
    ClearCounter::Answer now;
    // When the read succeeds, done runs here on this thread; it is moved to the writer's queue
    // only when it was not called, so there is one answer either way.
    if (counter_.healthNow(now))
        done(now);
    else
        counter_.health(std::move(done));
}

HttpResponse ClearNumberService::refused(int status, const std::string& why, const HttpRequest* head,
                                         const boost::asio::ip::address& peer) {
    // Its reply stays empty: the caller sends the returned response, so this exchange must not go
    // through finish().
    Exchange x;
    x.peer = peer;
    std::string given = head ? std::string((*head)["X-Request-Id"]) : "";
    x.id = RequestIds::acceptable(given) ? given : ids_.next();
    // With a null head, method, target and forwardedFor stay empty in the log.
    if (head) {
        x.method = std::string(head->method_string());
        x.target = std::string(head->target());
        x.forwardedFor = std::string((*head)["X-Forwarded-For"]);
    }
    HttpResponse res = answer(status, why);
    res.set("X-Request-Id", x.id);
    if (log_) logged(x, res);
    return res;
}

void ClearNumberService::finish(Exchange& x, HttpResponse res) {
    res.set("X-Request-Id", x.id);
    if (x.corsAllowed) cors_.allow(x.origin, res);
    // The order matters: logged() moves the id out of x, so the header is set before it, and the
    // reply takes res, whose status and size are logged first.
    if (log_) logged(x, res);
    x.reply(std::move(res));
}

void ClearNumberService::logged(Exchange& x, const HttpResponse& res) {
    AccessEntry e;
    // This is the time of the answer, not of the arrival, which lies micros earlier.
    e.at = std::chrono::system_clock::now();
    e.micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - x.start).count();
    e.remote = TrustedProxies::plain(x.peer).to_string();
    // Needs forwardedFor, so it must come before that text is moved into the entry below.
    e.client = http_.proxies().client(x.peer, x.forwardedFor);
    // The exchange is over: the entry takes its texts.
    e.id = std::move(x.id);
    e.forwardedFor = std::move(x.forwardedFor);
    e.method = std::move(x.method);
    e.path = std::move(x.target);
    e.status = int(res.result_int());
    // Counts the body alone, without the headers.
    e.bytes = res.body().size();
    e.app = std::move(x.app);
    e.update = x.update;
    e.number = x.number;
    log_->write(std::move(e));
}

}  // namespace hks
