#include "server/RequestHeadCheck.h"

#include <algorithm>
#include <cctype>

namespace hks {

namespace {

using Verdict = RequestHeadCheck::Verdict;

Verdict refuse(int status, std::string why) { return Verdict{status, std::move(why)}; }

// tchar of the token rule.
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
        case '-': case '.': case '^': case '_': case '`': case '|': case '~':
            return true;
        default:
            return false;
    }
}

bool isToken(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isTokenChar(c); });
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A line feed that no carriage return precedes, or a carriage return that
// no line feed follows, from `begin` on (in what has come so far).
bool hasBareLineEnd(std::string_view s, size_t begin, bool complete) {
    for (size_t i = begin; i < s.size(); ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return true;
        if (s[i] == '\r' && (i + 1 < s.size() ? s[i + 1] != '\n' : complete)) return true;
    }
    return false;
}

// The sizes, in the order every reading checks them: the request line
// (ending at `lineEnd`, if it has), then the whole head.
Verdict bounded(std::string_view head, size_t lineEnd, const HeadLimits& limits) {
    // Not ended yet: a CR last may be the start of its end.
    size_t line = lineEnd != std::string_view::npos ? lineEnd : head.size() - head.ends_with('\r');
    if (line > limits.requestLine) return refuse(414, "request line too long");
    if (head.size() > limits.headerBytes) return refuse(431, "request header too large");
    return {};
}

Verdict requestLine(std::string_view line) {
    size_t sp1 = line.find(' ');
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return refuse(400, "malformed request line");
    std::string_view method = line.substr(0, sp1), target = line.substr(sp1 + 1, sp2 - sp1 - 1),
                     version = line.substr(sp2 + 1);
    if (!isToken(method)) return refuse(400, "malformed method");
    if (target.empty() || !std::all_of(target.begin(), target.end(), [](char c) {
            return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
        }))
        return refuse(400, "malformed request target");
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || !std::isdigit(static_cast<unsigned char>(version[5])) ||
        version[6] != '.' || !std::isdigit(static_cast<unsigned char>(version[7])))
        return refuse(400, "malformed HTTP version");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return refuse(505, "HTTP version not supported");
    return {};
}

}  // namespace

Verdict RequestHeadCheck::scan(std::string_view bytes) {
    // From a few bytes before the new ones: a CR or the head's closing
    // empty line may have begun in the last read.
    size_t from = scanned_ ? scanned_ - 1 : 0;
    scanned_ = bytes.size();
    if (lineEnd_ == std::string_view::npos) lineEnd_ = bytes.find("\r\n", from);
    size_t close = bytes.find("\r\n\r\n", from >= 3 ? from - 3 : 0);
    // Only the head is read here: what follows it (a body, the next
    // request) is not its business.
    std::string_view head = close == std::string_view::npos ? bytes : bytes.substr(0, close + 4);
    if (Verdict v = bounded(head, lineEnd_, limits_); !v) return v;
    if (hasBareLineEnd(head, std::min(from, head.size()), close != std::string_view::npos))
        return refuse(400, "a line not ended by CRLF");
    if (close == std::string_view::npos) return {};
    end_ = close + 4;
    return whole(head, limits_);
}

Verdict RequestHeadCheck::whole(std::string_view head, const HeadLimits& limits) {
    size_t lineEnd = head.find("\r\n");
    if (Verdict v = bounded(head, lineEnd, limits); !v) return v;
    if (hasBareLineEnd(head, 0, true)) return refuse(400, "a line not ended by CRLF");
    bool http11 = head.substr(0, lineEnd).ends_with("HTTP/1.1");
    if (Verdict v = requestLine(head.substr(0, lineEnd)); !v) return v;
    size_t fields = 0, hosts = 0, lengths = 0, codings = 0;
    bool chunked = false;
    for (size_t at = lineEnd + 2; at < head.size();) {
        size_t next = head.find("\r\n", at);
        std::string_view line = head.substr(at, next - at);
        at = next + 2;
        if (line.empty()) break;
        if (++fields > limits.fields) return refuse(431, "too many header fields");
        if (line.front() == ' ' || line.front() == '\t') return refuse(400, "a header field folded over lines");
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) return refuse(400, "a header line without a colon");
        std::string_view name = line.substr(0, colon);
        if (!isToken(name)) {
            bool spaced = !name.empty() && (name.back() == ' ' || name.back() == '\t');
            return refuse(400, spaced ? "whitespace before a header field's colon" : "malformed header field name");
        }
        std::string_view value = line.substr(colon + 1);
        for (unsigned char c : value)
            if ((c < 0x20 && c != '\t') || c == 0x7f) return refuse(400, "a control byte in a header field");
        value = trimmed(value);
        if (iequals(name, "Host")) {
            ++hosts;
        } else if (iequals(name, "Content-Length")) {
            if (++lengths > 1) return refuse(400, "Content-Length given more than once");
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return refuse(400, "malformed Content-Length");
        } else if (iequals(name, "Transfer-Encoding")) {
            if (++codings > 1) return refuse(400, "Transfer-Encoding given more than once");
            if (!iequals(value, "chunked")) return refuse(501, "transfer coding not supported (only chunked)");
            chunked = true;
        }
    }
    if (lengths && codings) return refuse(400, "both Content-Length and Transfer-Encoding");
    if (chunked && !http11) return refuse(400, "Transfer-Encoding in an HTTP/1.0 request");
    if (http11 && hosts != 1) return refuse(400, hosts ? "Host given more than once" : "no Host");
    return {};
}

}  // namespace hks
