#include "engine/Config.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {
void flatten(const YAML::Node& n, const std::string& prefix, std::map<std::string, std::string>& out) {
    if (n.IsMap()) {
        for (const auto& kv : n)
            flatten(kv.second, prefix.empty() ? kv.first.Scalar() : prefix + "." + kv.first.Scalar(), out);
    } else if (n.IsScalar()) {
        out[prefix] = n.Scalar();
    }
}

void nest(YAML::Node root, const std::string& key, const std::string& value) {
    size_t dot = key.find('.');
    if (dot == std::string::npos) {
        root[key] = value;
        return;
    }
    YAML::Node child = root[key.substr(0, dot)];
    nest(child, key.substr(dot + 1), value);
}
}  // namespace

std::filesystem::path defaultUserConfig() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::filesystem::path(x) / "hollowkey" / "config.yaml";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".config" / "hollowkey" / "config.yaml";
    return {};
}

void Config::read(const std::filesystem::path& file, std::map<std::string, std::string>& into) {
    if (file.empty() || !std::filesystem::exists(file)) return;
    try {
        flatten(YAML::LoadFile(file.string()), "", into);
    } catch (const YAML::Exception& e) {
        Log::error("Configuration " + file.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

void Config::load(const std::filesystem::path& shipped, const std::filesystem::path& user) {
    user_ = user;
    values_.clear();
    userValues_.clear();
    read(shipped, values_);
    read(user, userValues_);
    for (auto& [k, v] : userValues_) values_[k] = v;
}

std::string Config::text(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string(fallback) : it->second;
}

float Config::number(std::string_view key, float fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    return end && *end == 0 && !it->second.empty() ? v : fallback;
}

bool Config::flag(std::string_view key, bool fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    if (it->second == "true" || it->second == "yes") return true;
    if (it->second == "false" || it->second == "no") return false;
    return fallback;
}

void Config::setUser(const std::string& key, const std::string& value) {
    values_[key] = value;
    userValues_[key] = value;
    if (user_.empty()) return;
    YAML::Node root(YAML::NodeType::Map);
    for (auto& [k, v] : userValues_) nest(root, k, v);
    std::error_code ec;
    std::filesystem::create_directories(user_.parent_path(), ec);
    // Write beside, then rename, so a crash never leaves half a file.
    std::filesystem::path tmp = user_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp);
        out << "# HOLLOWKEY user settings, written by the game.\n" << YAML::Dump(root) << "\n";
        if (!out) {
            Log::error("Configuration " + user_.string() + " could not be written.");
            return;
        }
    }
    std::filesystem::rename(tmp, user_, ec);
    if (ec) Log::error("Configuration " + user_.string() + " could not be written: " + ec.message());
}

}  // namespace engine
