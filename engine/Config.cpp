#include "engine/Config.h"

#include <cstdlib>
#include <fstream>

#include "engine/ConfigEdit.h"
#include "engine/Data.h"
#include "engine/Log.h"
#include "engine/TextFile.h"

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

// What a new user file begins with.
constexpr const char* kNewUserFile =
    "# HOLLOWKEY user settings: any key of the shipped configuration may be set here.\n"
    "# The game changes only the values of the settings it keeps (sound.volume,\n"
    "# sound.muted, language); comments, order and other keys stay as written.\n";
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
    if (user_.empty()) return;
    const std::string where = "Configuration " + user_.string();
    // The file as it is now (the user may have edited it since the start),
    // with that one value changed; a file the game cannot read or change in
    // place is left alone, and the choice holds until the game ends.
    std::error_code ec;
    std::string text = kNewUserFile, why;
    if (std::filesystem::exists(user_, ec) && !readTextFile(user_, text, why)) {
        Log::error(where + ": " + key + " not written: " + why);
        return;
    }
    auto edited = ConfigEdit::set(text, key, value, why);
    if (!edited) {
        Log::error(where + ": " + key + " not written: " + why);
        return;
    }
    // A link (a dotfiles folder) stays a link: its target is written.
    std::filesystem::path file = std::filesystem::is_symlink(user_, ec) ? std::filesystem::canonical(user_, ec) : user_;
    if (ec) file = user_;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside, then renamed over, so a crash never leaves half a file;
    // the file keeps its permissions.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << *edited;
        out.flush();
        if (!out) {
            Log::error(where + " could not be written.");
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    if (auto st = std::filesystem::status(file, ec); !ec && std::filesystem::exists(st))
        std::filesystem::permissions(tmp, st.permissions(), ec);
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Log::error(where + " could not be written: " + ec.message());
        std::filesystem::remove(tmp, ec);
        return;
    }
    if (afterWrite_) afterWrite_();
}

}  // namespace engine
