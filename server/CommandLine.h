#pragma once
// The service's command line, on CLI11: --config FILE first, then every
// flag of the setting table over it, and --help and --version. --help is
// made from the same table.

#include <string>
#include <vector>

#include "server/ServiceConfig.h"

namespace hks {

class CommandLine {
public:
    ServiceConfig config;
    bool help = false;
    bool version = false;

    // On a bad flag, value or config file returns false with a one-line
    // reason in `error`.
    bool parse(const std::vector<std::string>& args, std::string& error);

    static std::string usage();
};

}  // namespace hks
