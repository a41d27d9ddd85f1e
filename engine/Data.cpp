/*
 * Turns YAML text into a Data tree that no longer depends on the YAML library. loadYamlFile reads
 * the text and hands it to parseYaml, which parses it and lets convert copy the nodes, each
 * stamped with its file and line. One Budget is shared by the whole recursion, since an aliased
 * node is copied again at each place it is used. Failures leave as DataError, with the place in
 * front of the message where one is known.
 */
#include "engine/Data.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "engine/MapIndex.h"
#include "engine/TextFile.h"

namespace engine {

const Data* Data::get(std::string_view key) const {
    // A node that is not a map has no entries, so it gives nullptr just as a missing key does.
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

// YAML aliases repeat a node where they stand, and nest: a few kilobytes of
// them stand for billions of nodes (and an alias inside its own anchor for
// endless ones). The tree is bounded instead: nodes in all, and depth.
constexpr size_t kNodesPerByte = 16;  // room for aliases that repeat a block or two
constexpr size_t kMinNodes = 10'000;
constexpr size_t kMaxNodes = 2'000'000;  // the room's largest file has about 3,000

// nodes is the full allowance, kept for the message; left counts down with each node converted.
struct Budget {
    size_t nodes;
    size_t left;
};

Data convert(const YAML::Node& n, const std::shared_ptr<const std::string>& file, Budget& budget, int depth) {
    // The library counts lines from 0, people from 1.
    auto where = [&] { return *file + ":" + std::to_string(n.Mark().line + 1); };
    // The test sees the count before it drops: with 10,000 allowed, the node after the 10,000th
    // throws.
    if (budget.left-- == 0)
        throw DataError(where() + ": the data grows past " + std::to_string(budget.nodes) +
                        " nodes (YAML aliases repeat too much; templates are the way to repeat objects)");
    if (depth > kMaxDataNesting)
        throw DataError(where() + ": the data nests deeper than " + std::to_string(kMaxDataNesting) +
                        " levels (a YAML alias inside its own anchor?)");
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
            for (const auto& item : n) d.items.push_back(convert(item, file, budget, depth + 1));
            break;
        case YAML::NodeType::Map:
            d.kind = Data::Kind::Map;
            {
                MapIndex keys(d);
                for (const auto& kv : n) {
                    std::string key = kv.first.Scalar();
                    // A repeated key is refused before its value is converted, so neither value
                    // silently wins.
                    if (keys.find(key))
                        throw DataError(*file + ":" + std::to_string(kv.first.Mark().line + 1) +
                                        ": key '" + key + "' appears twice");
                    keys.add(key, convert(kv.second, file, budget, depth + 1));
                }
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
        // 100 bytes would give 1,600 nodes and are raised to 10,000; 100,000 bytes give 1,600,000;
        // 200,000 bytes would give 3,200,000 and are cut to 2,000,000.
        size_t nodes = std::clamp(kNodesPerByte * text.size(), kMinNodes, kMaxNodes);
        Budget budget{nodes, nodes};
        // A DataError from convert is not a YAML::Exception, so it passes the handler below with
        // its own place intact.
        return convert(root, file, budget, 0);
    } catch (const YAML::Exception& e) {
        throw DataError(fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

Data loadYamlFile(const std::string& path, const std::string& shownName) {
    std::string text, error;
    if (!readTextFile(path, text, error)) throw DataError(shownName + ": cannot read the file (" + error + ")");
    return parseYaml(text, shownName);
}

}  // namespace engine
