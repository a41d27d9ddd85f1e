#include "engine/Data.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace engine {

const Data* Data::get(std::string_view key) const {
    for (auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

std::string Data::where() const {
    std::string w = (file ? *file : std::string("?")) + ":" + std::to_string(line);
    if (via) w += " (template used at " + *via + ")";
    return w;
}

std::string Data::kindName() const {
    switch (kind) {
        case Kind::Null: return "nothing";
        case Kind::Scalar: return "a value";
        case Kind::Sequence: return "a list";
        case Kind::Map: return "a map";
    }
    return "?";
}

namespace {

Data convert(const YAML::Node& n, const std::shared_ptr<const std::string>& file) {
    Data d;
    d.file = file;
    d.line = n.Mark().line + 1;
    switch (n.Type()) {
        case YAML::NodeType::Scalar:
            d.kind = Data::Kind::Scalar;
            d.scalar = n.Scalar();
            break;
        case YAML::NodeType::Sequence:
            d.kind = Data::Kind::Sequence;
            for (const auto& item : n) d.items.push_back(convert(item, file));
            break;
        case YAML::NodeType::Map:
            d.kind = Data::Kind::Map;
            for (const auto& kv : n) {
                std::string key = kv.first.Scalar();
                for (auto& [k, v] : d.entries)
                    if (k == key)
                        throw DataError(*file + ":" + std::to_string(kv.first.Mark().line + 1) +
                                        ": key '" + key + "' appears twice");
                d.entries.emplace_back(key, convert(kv.second, file));
            }
            break;
        default:
            d.kind = Data::Kind::Null;
            break;
    }
    return d;
}

}  // namespace

Data parseYaml(const std::string& text, const std::string& fileName) {
    auto file = std::make_shared<const std::string>(fileName);
    try {
        YAML::Node root = YAML::Load(text);
        return convert(root, file);
    } catch (const YAML::Exception& e) {
        throw DataError(fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

Data loadYamlFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path);
    if (!in) throw DataError(shownName + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseYaml(ss.str(), shownName);
}

}  // namespace engine
