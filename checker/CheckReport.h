#pragma once
// A room check's findings for people (a summary and the ways into each
// problem, as steps) and for programs (JSON, with the play-script lines
// that repeat each way: `hollowkey --headless --script` runs them).

#include <iosfwd>

#include "checker/CheckResult.h"

namespace hk::check {

class CheckReport {
public:
    static void text(const CheckResult& r, std::ostream& out);
    static void json(const CheckResult& r, std::ostream& out);
};

}  // namespace hk::check
