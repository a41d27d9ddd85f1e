#pragma once
// The strict reading of a request's head, before the HTTP parser sees it:
// the request line and every field line as HTTP/1.1 spells them, and the
// framing fields unambiguous, so that no request can be read one way here
// and another way by a proxy in front. Refused: a bare CR or LF, a field
// folded over lines, whitespace before a colon, control bytes in a value,
// Content-Length given twice or not a number, a transfer coding but chunked,
// both Content-Length and Transfer-Encoding, an HTTP/1.1 request without
// exactly one Host.

#include <cstddef>
#include <string>
#include <string_view>

namespace hks {

struct HeadLimits {
    size_t requestLine = 8192;   // longer: 414
    size_t headerBytes = 16384;  // the whole head; longer: 431
    size_t fields = 100;         // more: 431
};

class RequestHeadCheck {
public:
    struct Verdict {
        int status = 0;   // 0: acceptable; else the status to refuse it with
        std::string why;  // for the answer and the log
        explicit operator bool() const { return status == 0; }
    };

    explicit RequestHeadCheck(const HeadLimits& limits) : limits_(limits) {}

    // Looks at what has come of a head (`bytes` starts at its request line
    // and holds all that came so far; each call only reads what is new).
    // Refuses it as soon as it shows it can never be acceptable (too long,
    // a bare line end); once it is whole, checks it all and sets end().
    Verdict scan(std::string_view bytes);
    // Where the head ends (past its empty line), once it is whole; else 0.
    size_t end() const { return end_; }
    // For the next request's head.
    void reset() { scanned_ = end_ = 0, lineEnd_ = std::string_view::npos; }

    // The whole head, from the request line to its closing empty line.
    static Verdict whole(std::string_view head, const HeadLimits& limits);

private:
    const HeadLimits& limits_;
    size_t scanned_ = 0, end_ = 0, lineEnd_ = std::string_view::npos;
};

}  // namespace hks
