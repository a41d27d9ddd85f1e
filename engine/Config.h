#pragma once
// Configuration of the deployment and of the user: the shipped file
// (config/hollowkey.yaml) read first, the user's own file
// ($XDG_CONFIG_HOME/hollowkey/config.yaml) over it. Keys are dotted paths
// into the YAML maps ("links.home_ja"). Only the user's file is ever written,
// and only the value of the setting that changed (engine/ConfigEdit.h).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Config {
public:
    Config() = default;
    // Reads both files; a missing file is no error, a malformed one is logged.
    void load(const std::filesystem::path& shipped, const std::filesystem::path& user);

    std::string text(std::string_view key, std::string_view fallback = "") const;
    float number(std::string_view key, float fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    bool has(std::string_view key) const { return values_.count(std::string(key)) > 0; }

    // Sets a value of the user's own file and writes that one value into it.
    void setUser(const std::string& key, const std::string& value);
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

    const std::filesystem::path& userFile() const { return user_; }
    // Runs after each write of the user's file (the web build copies it to
    // the browser's storage then).
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }

private:
    void read(const std::filesystem::path& file, std::map<std::string, std::string>& into);
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> userValues_;
    std::filesystem::path user_;
    std::function<void()> afterWrite_;
};

// $XDG_CONFIG_HOME/hollowkey/config.yaml, else ~/.config/hollowkey/config.yaml.
std::filesystem::path defaultUserConfig();

}  // namespace engine
