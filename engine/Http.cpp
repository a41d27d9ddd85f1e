/*
 * Sends a form as a single HTTP POST from a worker thread and brings the outcome back to the main
 * thread. post() encodes the fields, fills a shared State and starts the thread, and work() drives
 * the transfer until it ends or is cancelled. The worker leaves its result in workerText and
 * workerError, then posts a closure that moves them to text and error, sets finished and calls the
 * completion. That closure holds the State weakly, while the worker uses it by raw pointer, so
 * dispose() has to join the worker before the State goes.
 */
#include "engine/Http.h"

// The web build's transport and form encoding are the browser's (HttpFetch.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/CurlLibrary.h"
#endif

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/Engine.h"

namespace engine {

#ifndef __EMSCRIPTEN__

// libcurl's own escape; without libcurl no request can be made, and the
// request says why.
std::string Form::encoded() const {
    std::string out, unavailable;
    const CurlLibrary* curl = CurlLibrary::get(unavailable);
    if (!curl) return out;
    auto escape = [&out, curl](const std::string& s) {
        if (char* e = curl->easy_escape(nullptr, s.data(), int(s.size()))) {
            out += e;
            curl->free(e);
        }
    };
    for (auto& [name, value] : fields_) {
        // Each field adds at least its "=", so out is empty only before the first one, even if
        // that has an empty name. Fields a="x y" and b="1&2" give a=x%20y&b=1%262.
        if (!out.empty()) out += '&';
        escape(name);
        out += '=';
        escape(value);
    }
    return out;
}

// Shared by the request (main thread), its worker and the posted completion.
// The worker only touches it while the request lives: disposing joins it.
struct HttpRequest::State {
    Engine* engine = nullptr;
    HttpRequest* owner = nullptr;
    std::string url, body;
    HttpLimits limits;
    Completion done;
    const CurlLibrary* curl = nullptr;
    std::string unavailable;  // why there is no curl
    CURLM* multi = nullptr;
    std::atomic<bool> cancelled{false};
    std::thread worker;
    // Written by the worker before it posts its completion.
    std::string workerError, workerText;
    // Main thread only.
    bool finished = false;
    std::string error, text;

    ~State() {
        if (multi) curl->multi_cleanup(multi);
    }

    void work(const std::weak_ptr<State>& self);
};

namespace {

struct Reply {
    std::string body;
    size_t max = 0;
    bool tooLong = false;
};

// Returning less than was given makes curl end the transfer.
size_t collect(char* data, size_t size, size_t count, void* into) {
    auto* reply = static_cast<Reply*>(into);
    size_t n = size * count;
    // A body of exactly max bytes still passes: with the default 65536, the byte after that ends
    // the transfer.
    if (reply->body.size() + n > reply->max) {
        reply->tooLong = true;
        return 0;
    }
    reply->body.append(data, n);
    return n;
}

}  // namespace

void HttpRequest::State::work(const std::weak_ptr<State>& self) {
    std::string failure;
    Reply reply;
    reply.max = limits.maxReply;
    char detail[CURL_ERROR_SIZE] = "";
    // Without a multi handle the failure takes the same posted path as a network error, so the
    // caller hears of it in one way only.
    CURL* easy = multi ? curl->easy_init() : nullptr;
    if (!easy) {
        failure = "the HTTP request could not be made" + (unavailable.empty() ? "" : ": " + unavailable);
    } else {
        curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // curl keeps this pointer without copying the text, so body must stay unchanged until the
        // transfer ends.
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(body.size()));
        curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.total.count()));
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // This refuses a reply by its announced length, and collect() catches one that announces
        // none.
        curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxReply));
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
        curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
        curl->multi_add_handle(multi, easy);

        // Driven by hand so that dispose() can wake the wait and cancel at once.
        CURLMcode mc = CURLM_OK;
        int running = 1;
        while (!cancelled) {
            mc = curl->multi_perform(multi, &running);
            if (mc != CURLM_OK || running == 0) break;
            // Waits up to a second for network activity. A wakeup sent just before the wait begins
            // is remembered and ends it at once, so a cancel is not missed.
            mc = curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (mc != CURLM_OK) break;
        }
        if (mc != CURLM_OK) {
            failure = curl->multi_strerror(mc);
        } else if (!cancelled) {
            CURLcode result = CURLE_OK;
            int queued = 0;
            while (CURLMsg* m = curl->multi_info_read(multi, &queued))
                if (m->msg == CURLMSG_DONE) result = m->data.result;
            long status = 0;
            curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Tested before result, because a transfer stopped by collect() would otherwise be
            // reported as a write error.
            if (reply.tooLong || result == CURLE_FILESIZE_EXCEEDED)
                failure = "the reply is longer than " + std::to_string(limits.maxReply) + " bytes";
            else if (result != CURLE_OK)
                failure = detail[0] ? detail : curl->easy_strerror(result);
            else if (status < 200 || status > 299)
                failure = "HTTP status " + std::to_string(status);
        }
        curl->multi_remove_handle(multi, easy);
        curl->easy_cleanup(easy);
    }
    if (cancelled) return;
    if (failure.empty()) workerText = std::move(reply.body);
    workerError = std::move(failure);
    engine->post([self] {
        auto s = self.lock();
        if (!s || s->cancelled) return;  // disposed: the owner may be gone
        s->finished = true;
        s->error = std::move(s->workerError);
        s->text = std::move(s->workerText);
        if (s->done) {
            // The completion may dispose or destroy its request, which clears s->done, so a copy
            // runs and s keeps the State alive meanwhile.
            Completion done = s->done;
            done(*s->owner);
        }
    });
}

std::unique_ptr<HttpRequest> HttpRequest::post(Engine& engine, const std::string& url, const Form& form,
                                               Completion done, HttpLimits limits) {
    std::unique_ptr<HttpRequest> request(new HttpRequest);
    auto s = std::make_shared<State>();
    s->engine = &engine;
    s->owner = request.get();
    s->url = url;
    s->body = form.encoded();
    s->limits = limits;
    s->done = std::move(done);
    s->curl = CurlLibrary::get(s->unavailable);
    s->multi = s->curl ? s->curl->multi_init() : nullptr;
    request->state_ = s;
    std::weak_ptr<State> weak = s;
    // Counted before the thread exists, so the worker's endBackgroundWork() cannot come first.
    engine.beginBackgroundWork();
    s->worker = std::thread([raw = s.get(), weak, e = &engine] {
        raw->work(weak);
        e->endBackgroundWork();  // its completion, if any, is posted by now
    });
    return request;
}

HttpRequest::~HttpRequest() { dispose(); }

void HttpRequest::dispose() {
    if (!state_) return;
    // Set before the wakeup, so that the woken loop sees it and leaves. A completion already
    // posted also finds it set and does nothing.
    state_->cancelled = true;
    if (state_->worker.joinable()) {
        if (state_->multi) state_->curl->multi_wakeup(state_->multi);
        state_->worker.join();
    }
    state_->done = nullptr;
}

bool HttpRequest::isDone() const { return state_ && state_->finished; }

// Also empty while the request runs, so it tells success only after isDone().
const std::string& HttpRequest::error() const { return state_->error; }

const std::string& HttpRequest::text() const { return state_->text; }

#endif  // __EMSCRIPTEN__

}  // namespace engine
