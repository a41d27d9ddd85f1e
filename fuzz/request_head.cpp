// The clear-number service's strict reading of a request head: whatever the
// bytes, and however they are split into reads, it refuses with one of its
// statuses or accepts; read in pieces it accepts exactly what it accepts
// read at once, ending the head at the same byte.

#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "server/RequestHeadCheck.h"

namespace {

bool knownStatus(int status) {
    switch (status) {
        case 0: case 400: case 414: case 431: case 501: case 505:
            return true;
        default:
            return false;
    }
}

}  // namespace

HK_FUZZ_TARGET(request_head, {"fuzz/seeds/request_head"}) {
    if (size == 0) return;
    // The first byte sets the size of each read.
    size_t step = 1 + data[0] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    hks::HeadLimits limits{512, 2048, 20};

    hks::RequestHeadCheck atOnce(limits);
    auto whole = atOnce.scan(bytes);
    if (!knownStatus(whole.status)) __builtin_trap();

    hks::RequestHeadCheck inPieces(limits);
    hks::RequestHeadCheck::Verdict last;
    for (size_t n = std::min(step, bytes.size());; n = std::min(n + step, bytes.size())) {
        last = inPieces.scan(bytes.substr(0, n));
        if (!last || inPieces.end() || n == bytes.size()) break;
    }
    if (!knownStatus(last.status)) __builtin_trap();
    if (bool(whole) != bool(last)) __builtin_trap();
    if (whole && atOnce.end() != inPieces.end()) __builtin_trap();
    if (whole && atOnce.end() && bytes.substr(atOnce.end() - 4, 4) != "\r\n\r\n") __builtin_trap();
}
