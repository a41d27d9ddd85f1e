/*
 * Keeps settings as flat text under dotted keys and turns the text into a number or a flag only
 * when asked. load fills two maps: values_, which answers the queries, and userValues_, the user's
 * part alone, from which setUser rebuilds the file without copying shipped values into it. flatten
 * makes dotted keys of a YAML tree, and nest makes maps of them again.
 */
#include "engine/Config.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <fstream>

#include "engine/Data.h"
#include "engine/Log.h"

namespace engine {

namespace {
// {links: {home_ja: a}} becomes links.home_ja = a. Lists and nulls leave no entry, so a query for
// one gets its fallback.
void flatten(const Data& n, const std::string& prefix, std::map<std::string, std::string>& out) {
    if (n.isMap()) {
        for (const auto& [k, v] : n.entries) flatten(v, prefix.empty() ? k : prefix + "." + k, out);
    } else if (n.isScalar()) {
        out[prefix] = n.scalar;
    }
}

// YAML::Node is a handle to shared data, so writing through the copies root and child changes the
// caller's tree.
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
    if (file.empty()) return;
    std::error_code ec;
    // When exists itself fails, ec is set and the read goes on, so that the failure is logged and
    // not taken for a missing file.
    if (!std::filesystem::exists(file, ec) && !ec) return;  // no file: nothing to override
    try {
        flatten(loadYamlFile(file.string(), file.string()), "", into);
    } catch (const DataError& e) {
        Log::error(std::string("Configuration ") + e.what() + "; its values are not used.");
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
    // strtof stops at the first character it cannot use, so the text must be used up: 1.5 is
    // taken, 12px gives the fallback. Empty text is used up too, hence its own test.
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
    // Without a user file the value lasts for this run only, and afterWrite_ is not called.
    if (user_.empty()) return;
    YAML::Node root(YAML::NodeType::Map);
    for (auto& [k, v] : userValues_) nest(root, k, v);
    std::error_code ec;
    std::filesystem::create_directories(user_.parent_path(), ec);
    // Write beside, then rename, so a crash never leaves half a file.
    std::filesystem::path tmp = user_;
    tmp += ".tmp";
    {
        // Leaving this block closes the stream, which flushes it, before the rename.
        std::ofstream out(tmp);
        out << "# HOLLOWKEY user settings, written by the game.\n" << YAML::Dump(root) << "\n";
        if (!out) {
            Log::error("Configuration " + user_.string() + " could not be written.");
            return;
        }
    }
    std::filesystem::rename(tmp, user_, ec);
    if (ec) {
        Log::error("Configuration " + user_.string() + " could not be written: " + ec.message());
        return;
    }
    if (afterWrite_) afterWrite_();
}

}  // namespace engine
