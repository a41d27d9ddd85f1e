/*
 * Builds a Data tree from YAML text in a single pass over the parser's events. Lists and maps
 * still being read wait on a stack; every finished node goes through place(), which puts it into
 * the list or map on top of the stack or, with the stack empty, makes it the root. Sizes are
 * counted before a node or an alias copy is stored, so text that is too large fails early.
 * Problems in the text leave as DataError with a file and line.
 */
#include "engine/Data.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <istream>
#include <streambuf>
#include <unordered_set>

#include "engine/TextFile.h"

namespace engine {

// A linear search; the pointer leads into entries and holds only while they stay unchanged. A key
// written with no value gives a Null node, not nullptr, and a node that is no map has no entries
// and so gives nullptr.
const Data* Data::get(std::string_view key) const {
    for (auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

// A node made without a file shows "?" in its place, for example "?:0" for a default one.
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

// The tree is bounded as the parser builds it, so that no text makes it
// large before a bound is met: nodes in all (YAML aliases repeat a node
// where they stand, and nest: a few kilobytes of them stand for billions of
// nodes), depth, and for scene files objects.
constexpr size_t kNodesPerByte = 16;  // room for aliases that repeat a block or two
// A text shorter than 625 bytes gets this floor (16 * 625 = 10,000).
constexpr size_t kMinNodes = 10'000;
// Reached at 31,250 bytes of text; beyond that a longer file gets no more nodes.
constexpr size_t kMaxNodes = 500'000;  // the room's largest file has about 3,000

// Reads the text in place, without a copy.
struct TextBuffer : std::streambuf {
    // setg takes a plain char*, hence the cast; only a read area is set and nothing here writes
    // through it. The text must outlive the buffer.
    explicit TextBuffer(const std::string& text) {
        char* p = const_cast<char*>(text.data());
        setg(p, p, p + text.size());
    }
};

// Builds the Data tree from the parser's events, counting as it goes.
class TreeBuilder : public YAML::EventHandler {
public:
    // All nodes share the one file name string. A maxObjects of 0 turns the object count off.
    TreeBuilder(std::shared_ptr<const std::string> file, size_t maxNodes, size_t maxObjects)
        : file_(std::move(file)), maxNodes_(maxNodes), maxObjects_(maxObjects) {}

    Data result() {
        Data d = std::move(root_);
        d.file = file_;
        return d;
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Data d = node(mark, Data::Kind::Null, 1);
        place(std::move(d), anchor, 1);
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& value) override {
        Data d = node(mark, Data::Kind::Scalar, 1);
        d.scalar = value;
        place(std::move(d), anchor, 1);
    }
    // The anchored node is copied in where the alias stands, so the copy keeps the lines of the
    // original. Depth and node count are checked before the copy is made. In "&a [*a]" the list is
    // still open when the alias arrives, so done is false and it is refused.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        aliases_ = true;
        if (anchor >= anchored_.size() || !anchored_[anchor].done)
            throw DataError(at(mark), "a YAML alias inside its own anchor: the data would nest without end");
        const Anchored& a = anchored_[anchor];
        // With 199 lists or maps open, a copy of depth 2 would reach 201 and is refused.
        if (open_.size() + a.depth > size_t(kMaxDataNesting))
            throw DataError(at(mark), "the data nests deeper than " + std::to_string(kMaxDataNesting) + " levels");
        count(mark, a.nodes);
        countObject(mark);
        place(Data(a.data), YAML::NullAnchor, a.nodes);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        start(mark, Data::Kind::Sequence, anchor);
    }
    void OnSequenceEnd() override { end(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        start(mark, Data::Kind::Map, anchor);
    }
    void OnMapEnd() override { end(); }

private:
    struct Open {
        Data data;
        YAML::anchor_t anchor = YAML::NullAnchor;
        size_t nodes = 1;         // in this subtree, so far
        bool objectList = false;  // its items are a scene's objects
        // A map's key, read and waiting for its value.
        bool haveKey = false;
        std::string key;
        int keyLine = 0;
        std::unordered_set<std::string> keys;  // of a long map, to find one twice
    };
    // A copy of an anchored node, with its size and depth worked out once so that each alias can
    // be checked without walking it.
    struct Anchored {
        Data data;
        size_t nodes = 0;
        size_t depth = 0;
        bool done = false;
    };

    std::string at(const YAML::Mark& mark) const { return *file_ + ":" + std::to_string(mark.line + 1); }

    // Adds first and compares after. The sum can't overflow: an alias repeats nodes that were
    // already counted, so it adds at most maxNodes_ at a time.
    void count(const YAML::Mark& mark, size_t nodes) {
        if ((nodes_ += nodes) <= maxNodes_) return;
        throw DataError(at(mark), "the data grows past " + std::to_string(maxNodes_) + " nodes" +
                        (aliases_ ? " (YAML aliases repeat too much; templates are the way to repeat objects)" : ""));
    }

    // A scene's object: an item of a list under "objects" or "children".
    void countObject(const YAML::Mark& mark) {
        // Must run before the node itself is pushed, as it takes the top of the stack for the
        // parent. The order of the tests matters too: objects_ grows only for an item of an object
        // list.
        if (maxObjects_ && !open_.empty() && open_.back().objectList && ++objects_ > maxObjects_)
            throw DataError(at(mark), "the scene grows past " + std::to_string(maxObjects_) +
                            " objects (far more than any scene file needs)");
    }

    Data node(const YAML::Mark& mark, Data::Kind kind, size_t nodes) {
        count(mark, nodes);
        countObject(mark);
        Data d;
        d.kind = kind;
        d.file = file_;
        d.line = mark.line + 1;
        return d;
    }

    void start(const YAML::Mark& mark, Data::Kind kind, YAML::anchor_t anchor) {
        if (open_.size() >= size_t(kMaxDataNesting))
            throw DataError(at(mark), "the data nests deeper than " + std::to_string(kMaxDataNesting) + " levels");
        bool objectList = false;
        if (kind == Data::Kind::Sequence && !open_.empty()) {
            const Open& parent = open_.back();
            // haveKey tells that the list is the value of that key; a list that is itself a key
            // comes while haveKey is false.
            objectList = parent.data.isMap() && parent.haveKey && (parent.key == "objects" || parent.key == "children");
        }
        Open o;
        o.data = node(mark, kind, 1);
        o.anchor = anchor;
        o.objectList = objectList;
        // Marks the anchor as unfinished before any child arrives, which is what lets OnAlias
        // notice an alias to an enclosing node.
        if (anchor != YAML::NullAnchor) reserve(anchor);
        open_.push_back(std::move(o));
    }

    // Popped before place() runs, so that the top of the stack is then the parent and not the node
    // itself.
    void end() {
        Open done = std::move(open_.back());
        open_.pop_back();
        place(std::move(done.data), done.anchor, done.nodes);
    }

    void reserve(YAML::anchor_t anchor) {
        if (anchor >= anchored_.size()) anchored_.resize(anchor + 1);
        anchored_[anchor].done = false;
    }

    // A finished node into its parent (or as the root).
    void place(Data d, YAML::anchor_t anchor, size_t nodes) {
        // The copy is taken before d is moved into the parent. reserve() may move the anchors in
        // memory, so the reference is taken after it.
        if (anchor != YAML::NullAnchor) {
            reserve(anchor);
            Anchored& a = anchored_[anchor];
            a.data = d;
            a.nodes = nodes;
            a.depth = depthOf(d);
            a.done = true;
        }
        if (open_.empty()) {
            root_ = std::move(d);
            return;
        }
        Open& parent = open_.back();
        // Keys count like values: "{x: 1, y: 2}" comes to 5 nodes, the map and four scalars.
        parent.nodes += nodes;
        if (parent.data.isSequence()) {
            parent.data.items.push_back(std::move(d));
            return;
        }
        // A map's children arrive as key, value, key, value; haveKey tells which one this is. A
        // second key without text in the same map counts as a duplicate of the empty key.
        if (!parent.haveKey) {  // a key: its text (a map or a list as a key has none)
            parent.haveKey = true;
            parent.key = d.isScalar() ? std::move(d.scalar) : std::string();
            parent.keyLine = d.line;
            return;
        }
        parent.haveKey = false;
        auto& entries = parent.data.entries;
        bool twice = false;
        // Up to 16 entries are compared one by one. The 17th fills the set with the earlier keys,
        // and from then on a single insert answers, which keeps long maps from taking quadratic
        // time.
        if (entries.size() < 16) {
            for (auto& e : entries) twice = twice || e.first == parent.key;
        } else {
            if (parent.keys.empty())
                for (auto& e : entries) parent.keys.insert(e.first);
            twice = !parent.keys.insert(parent.key).second;
        }
        if (twice)
            throw DataError(*file_ + ":" + std::to_string(parent.keyLine), "key '" + parent.key + "' appears twice");
        entries.emplace_back(std::move(parent.key), std::move(d));
        parent.key.clear();
    }

    // A scalar has depth 1 and "[[1]]" has depth 3. The nesting limit bounds the recursion.
    static size_t depthOf(const Data& d) {
        size_t deepest = 0;
        for (auto& item : d.items) deepest = std::max(deepest, depthOf(item));
        for (auto& [k, v] : d.entries) deepest = std::max(deepest, depthOf(v));
        return deepest + 1;
    }

    std::shared_ptr<const std::string> file_;
    size_t maxNodes_, maxObjects_;
    size_t nodes_ = 0, objects_ = 0;
    bool aliases_ = false;
    std::vector<Open> open_;
    std::vector<Anchored> anchored_;
    Data root_;
};

}  // namespace

Data parseYaml(const std::string& text, const std::string& fileName, size_t maxObjects) {
    auto file = std::make_shared<const std::string>(fileName);
    // 1,000 bytes allow 16,000 nodes, while 100 bytes get the minimum of 10,000.
    size_t nodes = std::clamp(kNodesPerByte * text.size(), kMinNodes, kMaxNodes);
    TreeBuilder builder(file, nodes, maxObjects);
    try {
        TextBuffer buffer(text);
        std::istream in(&buffer);
        YAML::Parser parser(in);
        // A DataError thrown by the builder is no YAML::Exception, so it passes the catch below
        // with its own place intact.
        parser.HandleNextDocument(builder);  // the first document, as a scene has one
    } catch (const YAML::Exception& e) {
        throw DataError(fileName + ":" + std::to_string(e.mark.line + 1), e.msg);
    }
    return builder.result();
}

// The path is only for opening the file; messages carry shownName. Objects are not counted here,
// as maxObjects stays 0.
Data loadYamlFile(const std::string& path, const std::string& shownName) {
    std::string text, error;
    if (!readTextFile(path, text, error)) throw DataError(shownName, "cannot read the file (" + error + ")");
    return parseYaml(text, shownName);
}

}  // namespace engine
