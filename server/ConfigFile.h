#pragma once
// The service's config file: YAML, one key per setting of the setting table
// (see hollowkey-server.example.yaml). A bad file is refused with its path,
// line and key.

#include <filesystem>
#include <string>

#include "server/ServiceConfig.h"

namespace hks {

class ConfigFile {
public:
    // Applies the file's keys over `config`; on a fault returns false with
    // "PATH:LINE: KEY: why" in `error`.
    static bool load(const std::filesystem::path& file, ServiceConfig& config, std::string& error);
};

}  // namespace hks
