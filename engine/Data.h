#pragma once
// A tree of scene data as read from a file: null, scalar, sequence or map,
// every node carrying the file and line it came from. Templates are expanded
// on this tree, so a problem found later still names the right place.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Data {
    enum class Kind { Null, Scalar, Sequence, Map };
    struct Entry;  // a key and its value (a pair would need Data complete here)

    Kind kind = Kind::Null;
    std::string scalar;
    std::vector<Data> items;     // sequence
    std::vector<Entry> entries;  // map, in file order
    std::shared_ptr<const std::string> file;
    int line = 0;
    // Where a template was used, when this node came out of one.
    std::shared_ptr<const std::string> via;

    bool isNull() const { return kind == Kind::Null; }
    bool isScalar() const { return kind == Kind::Scalar; }
    bool isSequence() const { return kind == Kind::Sequence; }
    bool isMap() const { return kind == Kind::Map; }
    const Data* get(std::string_view key) const;

    // "file:line", with the template use when there is one.
    std::string where() const;
    std::string kindName() const;
};

struct Data::Entry {
    Entry(std::string key, Data value) : first(std::move(key)), second(std::move(value)) {}
    std::string first;
    Data second;
};

// How deep a tree may nest: a file's, or one that templates make of it.
inline constexpr int kMaxDataNesting = 200;

// Parses YAML text into a Data tree. Throws DataError, naming file and
// line, on malformed text and on a tree past its bounds (nodes in all,
// nesting), met as the tree is built. With `maxObjects`, the text is a scene
// file: the items of every list under a key "objects" or "children" are its
// objects, and one past that many is refused.
Data parseYaml(const std::string& text, const std::string& fileName, size_t maxObjects = 0);
Data loadYamlFile(const std::string& path, const std::string& shownName);

// Says where ("file:line", or the file) and what, apart.
struct DataError : std::runtime_error {
    DataError(std::string where, std::string message)
        : std::runtime_error(where + ": " + message), where(std::move(where)), message(std::move(message)) {}
    std::string where, message;
};

}  // namespace engine
