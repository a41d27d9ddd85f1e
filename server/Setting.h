#pragma once
// One table of the service's settings, from which the config file's keys,
// the command line's flags and --help are all made, so they cannot disagree.

#include <functional>
#include <string>
#include <vector>

#include "server/ServiceConfig.h"

namespace hks {

struct Setting {
    std::string flag;    // "threads": --threads on the command line
    std::string key;     // "threads" in the config file
    std::string value;   // the argument's name in --help: "N"
    std::string help;
    // Stores a value; on a bad one returns why, else an empty text.
    std::function<std::string(ServiceConfig&, const std::string&)> apply;
    // For a list: empties it before the first value from a new source (the
    // file's sequence, or the first of a repeated flag).
    std::function<void(ServiceConfig&)> clear;

    bool isList() const { return bool(clear); }
};

const std::vector<Setting>& settingTable();

}  // namespace hks
