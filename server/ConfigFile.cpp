/*
 * Reads a YAML mapping and applies each entry over a ServiceConfig through the matching entry of
 * the setting table. load stops at the first fault, and the keys applied before it stay in
 * `config`, so after a false return the object may be half changed. Judging a value is left to the
 * setting's apply, whose non-empty string is the reason for a refusal; this code puts path, line
 * and key before it.
 */
#include "server/ConfigFile.h"

#include <yaml-cpp/yaml.h>

#include "server/Setting.h"

namespace hks {

namespace {

std::string at(const std::filesystem::path& file, const YAML::Mark& mark) {
    return file.string() + ":" + std::to_string(mark.line + 1) + ": ";
}

const Setting* settingForKey(const std::string& key) {
    for (auto& s : settingTable())
        if (s.key == key) return &s;
    return nullptr;
}

}  // namespace

bool ConfigFile::load(const std::filesystem::path& file, ServiceConfig& config, std::string& error) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        error = file.string() + ": cannot be read";
        return false;
    } catch (const YAML::Exception& e) {
        error = at(file, e.mark) + e.msg;
        return false;
    }
    if (root.IsNull()) return true;  // an empty file: nothing overridden
    if (!root.IsMap()) {
        error = at(file, root.Mark()) + "expected keys and values";
        return false;
    }
    for (auto entry : root) {
        std::string key = entry.first.Scalar();
        const Setting* s = settingForKey(key);
        if (!s) {
            error = at(file, entry.first.Mark()) + "unknown key '" + key + "'";
            return false;
        }
        const YAML::Node& value = entry.second;
        // One plain value through the setting; false with the error set.
        auto apply = [&](const YAML::Node& item) {
            if (!item.IsScalar()) {
                error = at(file, item.Mark()) + key + ": expected a plain value";
                return false;
            }
            std::string why = s->apply(config, item.Scalar());
            if (!why.empty()) error = at(file, item.Mark()) + key + ": " + why;
            return why.empty();
        };
        if (!s->isList()) {
            if (!apply(value)) return false;
            continue;
        }
        if (!value.IsSequence() && !value.IsNull()) {
            error = at(file, value.Mark()) + key + ": expected a list, e.g. [" + s->value + "]";
            return false;
        }
        // Clearing first makes the file's list replace the earlier one instead of adding to it. A
        // bare `key:` is null, passes the check above and runs the loop zero times.
        s->clear(config);
        for (auto item : value)
            if (!apply(item)) return false;
    }
    return true;
}

}  // namespace hks
