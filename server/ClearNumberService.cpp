/*
 * Serves clear numbers and a health check over HTTP. The constructor sets up the hooks and routes;
 * bind() must then come before run(), which listens on what was bound. For each routed request
 * begin() resets t_request and sets the request id and CORS headers, a handler adds what it
 * learns, and logged() turns the result into a log entry. clearNumber() checks the origin, the
 * content type and the form fields in turn, and only then asks ClearCounter, which blocks the
 * worker until the answer is there.
 */
#include "server/ClearNumberService.h"

#include <cctype>
#include <chrono>
#include <optional>

#include "server/FormBody.h"

namespace hks {

namespace {

using Clock = std::chrono::steady_clock;

// What the access log needs of the request that this worker serves now: the
// library calls the routing hook, the handler and the logger on one thread.
struct RequestState {
    bool begun = false;
    Clock::time_point start;
    std::string id, app;
    int update = -1;
    std::optional<int64_t> number;
};
// One copy per worker thread, so it needs no lock, but it outlives a request and has to be reset
// for the next.
thread_local RequestState t_request;

void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

void wrongMethod(httplib::Response& res, const char* allowed) {
    res.set_header("Allow", allowed);
    answer(res, 405, std::string("method not allowed; use ") + allowed);
}

// Compares the start of the header without regard to case, then looks at what follows: ";
// charset=UTF-8" after the type passes, while a longer type name that merely begins the same does
// not. A missing header is too short and fails.
bool isUrlEncodedForm(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    const std::string want = "application/x-www-form-urlencoded";
    if (type.size() < want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != want[i]) return false;
    return type.size() == want.size() || type[want.size()] == ';' || type[want.size()] == ' ';
}

// A field that the form must have exactly once.
const std::string* single(const FormBody& form, const char* name, std::string& error) {
    size_t n = form.count(name);
    if (n == 1) return form.get(name);
    // The caller sends this text back with a 400 when it gets null.
    error = std::string(name) + (n == 0 ? ": missing" : ": given more than once");
    return nullptr;
}

}  // namespace

ClearNumberService::ClearNumberService(const ServiceConfig& config, ClearCounter& counter, AccessLog* log)
    : counter_(counter), log_(log), apps_(config.apps.begin(), config.apps.end()),
      cors_(config.corsOrigins), http_(config) {
    http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        begin(req, res);
        // Methods that the library has no handler table for are 405 here;
        // the others go through handlers below, after their bodies are read.
        bool known = req.method == "GET" || req.method == "HEAD" || req.method == "POST" || req.method == "PUT" ||
                     req.method == "DELETE" || req.method == "PATCH" || req.method == "OPTIONS";
        if (!known && (req.path == "/getclearno.php" || req.path == "/healthz")) {
            // This answer goes out before the body has been read, and bytes left on the connection
            // could be taken for the next request.
            res.set_header("Connection", "close");
            wrongMethod(res, req.path == "/healthz" ? "GET, HEAD" : "POST, OPTIONS");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A request that could not be read whole (cut short, timed out,
        // too large) leaves the connection in no state for another one.
        if (res.status == 400 || res.status == 413 || res.status == 414) res.set_header("Connection", "close");
        // Refusals from the handlers already carry their own text; only errors without a body are
        // filled in below.
        if (!res.body.empty()) return;
        answer(res, res.status,
               res.status == 404   ? "not found"
               : res.status == 413 ? "request body too large"
               : res.status == 414 ? "request line too long"
               : res.status == 400 ? "bad request"
                                   : "error");
    });
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        // The exception is not passed on, so the client learns nothing of its text.
        answer(res, 500, "internal error");
    });
    // log may be null; then logged(), the one method that uses log_, is never installed.
    if (log_) http_.set_logger([this](const httplib::Request& req, const httplib::Response& res) { logged(req, res); });

    const char* clear = "/getclearno.php";
    // Without these routes a wrong method on a known path would end as 404 instead of 405 with an
    // Allow header.
    auto clearMethods = [](const httplib::Request&, httplib::Response& res) { wrongMethod(res, "POST, OPTIONS"); };
    http_.Post(clear, [this](const httplib::Request& req, httplib::Response& res) { clearNumber(req, res); });
    http_.Options(clear, [this](const httplib::Request& req, httplib::Response& res) { preflight(req, res); });
    http_.Get(clear, clearMethods).Put(clear, clearMethods).Delete(clear, clearMethods).Patch(clear, clearMethods);

    const char* healthz = "/healthz";
    auto healthMethods = [](const httplib::Request&, httplib::Response& res) { wrongMethod(res, "GET, HEAD"); };
    // The library also serves HEAD from its Get handlers, which is why the Allow text for this
    // path names both.
    http_.Get(healthz, [this](const httplib::Request& req, httplib::Response& res) { health(req, res); });
    http_.Post(healthz, healthMethods).Put(healthz, healthMethods).Delete(healthz, healthMethods);
    http_.Patch(healthz, healthMethods).Options(healthz, healthMethods);
}

int ClearNumberService::bind() { return http_.bindConfigured(); }

bool ClearNumberService::run() { return http_.listen_after_bind(); }

void ClearNumberService::stop() { http_.stopListening(); }

void ClearNumberService::begin(const httplib::Request& req, httplib::Response& res) {
    t_request = RequestState{};
    t_request.begun = true;
    t_request.start = Clock::now();
    std::string given = req.get_header_value("X-Request-Id");
    // An acceptable id from the client is kept, so its own records can be matched with the log;
    // otherwise a new one is made.
    t_request.id = RequestIds::acceptable(given) ? given : ids_.next();
    res.set_header("X-Request-Id", t_request.id);
    // Done before the handlers run, so error answers carry the CORS headers too and a page on an
    // allowed origin can read them.
    if (cors_.check(req) == CorsPolicy::Verdict::Allowed) cors_.allow(req, res);
}

void ClearNumberService::clearNumber(const httplib::Request& req, httplib::Response& res) {
    // Only Refused stops here: a request with no Origin header gets NoOrigin and goes on.
    if (cors_.check(req) == CorsPolicy::Verdict::Refused) return answer(res, 403, "origin not allowed");
    if (!isUrlEncodedForm(req)) return answer(res, 415, "expected a form, application/x-www-form-urlencoded");
    std::string error;
    auto form = FormBody::parse(req.body, error);
    if (!form) return answer(res, 400, error);
    const std::string* app = single(*form, "app", error);
    if (!app) return answer(res, 400, error);
    // Noted before the app is checked, so that refused names show in the log too, cut to 64 bytes
    // because the client chooses the length.
    t_request.app = app->substr(0, 64);
    if (!apps_.contains(*app)) return answer(res, 400, "app: not counted here");
    const std::string* process = single(*form, "process", error);
    if (!process) return answer(res, 400, error);
    if (*process != "out_num") return answer(res, 400, "process: expected out_num");
    const std::string* update = single(*form, "update", error);
    if (!update) return answer(res, 400, error);
    if (*update != "1" && *update != "0") return answer(res, 400, "update: expected 1 or 0");
    // Stored as 1 or 0; a request refused before this point is logged without an update.
    t_request.update = *update == "1";

    // Nothing above touches the counter, so a form that is refused changes no count.
    auto got = t_request.update ? counter_.increment(*app) : counter_.current(*app);
    if (got.status != ClearCounter::Answer::Status::Ok) {
        // The store's own words go to the service's log, not to the client.
        return answer(res, 503, got.status == ClearCounter::Answer::Status::Refused ? "count unavailable"
                                                                                    : "storage unavailable");
    }
    t_request.number = got.number;
    res.status = 200;
    // A number belongs to one request; a stored copy of the reply would hand it out again.
    res.set_header("Cache-Control", "no-store");
    // Set directly, since answer() would add a newline and the body here is the digits alone.
    res.set_content(std::to_string(got.number), "text/plain; charset=utf-8");
}

void ClearNumberService::preflight(const httplib::Request& req, httplib::Response& res) {
    switch (cors_.check(req)) {
        case CorsPolicy::Verdict::Allowed:
            return cors_.preflight(res, "POST, OPTIONS");
        case CorsPolicy::Verdict::Refused:
            return answer(res, 403, "origin not allowed");
        case CorsPolicy::Verdict::NoOrigin:
            // With no Origin this is a plain OPTIONS request, answered with the methods and an
            // empty 204.
            res.set_header("Allow", "POST, OPTIONS");
            res.status = 204;
            return;
    }
}

void ClearNumberService::health(const httplib::Request&, httplib::Response& res) {
    // The check passes through the same queue as the clears, so an Ok also shows that the writer
    // thread is still answering.
    auto got = counter_.health();
    res.set_header("Cache-Control", "no-store");
    if (got.status == ClearCounter::Answer::Status::Ok) return answer(res, 200, "ok");
    answer(res, 503, "storage unavailable");
}

void ClearNumberService::logged(const httplib::Request& req, const httplib::Response& res) {
    AccessEntry e;
    // This is the time of logging, after the request was served. The duration below uses the
    // steady clock, which changes to the system time do not disturb.
    e.at = std::chrono::system_clock::now();
    if (t_request.begun) {
        e.id = t_request.id;
        e.micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t_request.start).count();
        e.app = t_request.app;
        e.update = t_request.update;
        e.number = t_request.number;
    } else {
        e.id = ids_.next();  // refused before it was routed: a bad request line, say
    }
    // Without this, a later request on the same thread that fails before begin() would be logged
    // with this one's id, app and number.
    t_request.begun = false;
    e.remote = req.remote_addr;
    e.forwardedFor = req.get_header_value("X-Forwarded-For");
    e.method = req.method;
    e.path = req.path;
    e.status = res.status;
    e.bytes = res.body.size();
    log_->write(e);
}

}  // namespace hks
