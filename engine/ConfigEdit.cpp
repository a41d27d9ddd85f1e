#include "engine/ConfigEdit.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <vector>

namespace engine {

namespace {

constexpr size_t npos = std::string::npos;

size_t lineStart(const std::string& t, size_t pos) {
    size_t nl = pos == 0 ? npos : t.rfind('\n', pos - 1);
    return nl == npos ? 0 : nl + 1;
}

size_t lineEnd(const std::string& t, size_t pos) {
    size_t nl = t.find('\n', pos);
    return nl == npos ? t.size() : nl;
}

// A line with nothing but spaces, or a comment.
bool holdsNothing(const std::string& t, size_t start, size_t end) {
    size_t first = t.find_first_not_of(" \t\r", start);
    return first >= end || t[first] == '#';
}

size_t indentOf(const std::string& t, size_t start) {
    size_t first = t.find_first_not_of(' ', start);
    return (first == npos ? t.size() : first) - start;
}

// Where a one-line scalar that begins at `pos` ends (past its closing quote,
// or before the spaces and comment after a plain one); npos for anything
// else: a block scalar, an anchor, alias or tag, a collection, a quote that
// closes on a later line.
size_t scalarEnd(const std::string& t, size_t pos, bool inFlow) {
    size_t eol = lineEnd(t, pos);
    if (pos >= eol) return npos;
    char c = t[pos];
    if (c == '"') {
        for (size_t i = pos + 1; i < eol; ++i) {
            if (t[i] == '\\') {
                ++i;
            } else if (t[i] == '"') {
                return i + 1;
            }
        }
        return npos;
    }
    if (c == '\'') {
        for (size_t i = pos + 1; i < eol; ++i) {
            if (t[i] != '\'') continue;
            if (i + 1 < eol && t[i + 1] == '\'') {
                ++i;
                continue;
            }
            return i + 1;
        }
        return npos;
    }
    if (std::string("|>&*!{[").find(c) != npos) return npos;
    size_t end = pos;
    for (size_t i = pos; i < eol; ++i) {
        if (t[i] == '#' && std::isspace(static_cast<unsigned char>(t[i - 1]))) break;
        if (inFlow && (t[i] == ',' || t[i] == '}' || t[i] == ']')) break;
        if (!std::isspace(static_cast<unsigned char>(t[i]))) end = i + 1;
    }
    return end;
}

// The ':' after the key that begins at `pos`.
size_t colonAfterKey(const std::string& t, size_t pos, bool inFlow) {
    size_t from = pos;
    if (t[pos] == '"' || t[pos] == '\'') {
        from = scalarEnd(t, pos, inFlow);
        if (from == npos) return npos;
    }
    size_t eol = lineEnd(t, pos);
    for (size_t i = from; i < eol; ++i)
        if (t[i] == ':' && (i + 1 == eol || std::isspace(static_cast<unsigned char>(t[i + 1])) || inFlow))
            return i;
    return npos;
}

std::string emitted(const std::string& value) {
    YAML::Emitter e;
    e << value;
    return e.c_str();
}

// KEY: VALUE as nested block lines at `indent`, without a final newline.
std::string blockLines(const std::vector<std::string>& keys, size_t from, size_t indent, const std::string& value) {
    std::string out;
    for (size_t i = from; i < keys.size(); ++i) {
        if (i > from) out += '\n';
        out += std::string(indent + 2 * (i - from), ' ') + keys[i] + ":";
        if (i + 1 == keys.size()) out += " " + value;
    }
    return out;
}

// KEY: VALUE for inside a flow map: "a: {b: v}".
std::string flowEntry(const std::vector<std::string>& keys, size_t from, const std::string& value) {
    std::string out = keys[from] + ": ";
    return from + 1 == keys.size() ? out + value : out + "{" + flowEntry(keys, from + 1, value) + "}";
}

// A block map's last line of content (nested lines, block scalars and
// continuations are deeper than its keys; comments and blank lines after
// it stay after the insertion).
size_t endOfBlockMap(const std::string& t, size_t firstKey) {
    size_t column = firstKey - lineStart(t, firstKey);
    size_t last = lineEnd(t, firstKey);
    for (size_t start = last + 1; start < t.size(); start = lineEnd(t, start) + 1) {
        size_t end = lineEnd(t, start);
        if (holdsNothing(t, start, end)) continue;
        if (indentOf(t, start) < column || t.compare(start, 3, "---") == 0 || t.compare(start, 3, "...") == 0)
            break;
        last = end;
    }
    return last;
}

std::string insertAt(const std::string& t, size_t at, const std::string& what) {
    std::string out = t.substr(0, at) + what + t.substr(at);
    if (at == t.size()) out += '\n';
    return out;
}

std::vector<std::string> splitKey(const std::string& key) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t dot; (dot = key.find('.', from)) != npos; from = dot + 1) parts.push_back(key.substr(from, dot - from));
    parts.push_back(key.substr(from));
    return parts;
}

std::optional<std::string> edit(const std::string& t, const std::vector<std::string>& keys, const std::string& value,
                                std::string& error) {
    const std::string v = emitted(value);
    const YAML::Node root = YAML::Load(t);
    if (root.IsNull()) {
        // Empty, or comments only: the setting goes at the end.
        std::string out = t;
        if (!out.empty() && out.back() != '\n') out += '\n';
        return out + blockLines(keys, 0, 0, v) + "\n";
    }
    // (Nodes are rebound with reset(): yaml-cpp's = writes into the tree.)
    YAML::Node map;
    map.reset(root);
    std::string path;
    for (size_t i = 0; i < keys.size(); ++i) {
        path += (i ? "." : "") + keys[i];
        if (!map.IsMap()) {
            error = path + ": its parent is not a map";
            return std::nullopt;
        }
        const bool inFlow = map.Style() == YAML::EmitterStyle::Flow;
        YAML::Node keyNode, child;
        bool found = false;
        for (auto it = map.begin(); it != map.end() && !found; ++it) {
            if (it->first.IsScalar() && it->first.Scalar() == keys[i]) {
                keyNode.reset(it->first);
                child.reset(it->second);
                found = true;
            }
        }
        if (!found) {
            // Missing from here down: added at the end of a block map, or
            // first in a flow map.
            size_t at = map.Mark().pos;
            if (inFlow) {
                if (t[at] != '{') break;
                return t.substr(0, at + 1) + flowEntry(keys, i, v) + (map.size() ? ", " : "") + t.substr(at + 1);
            }
            return insertAt(t, endOfBlockMap(t, at), "\n" + blockLines(keys, i, at - lineStart(t, at), v));
        }
        const size_t keyPos = keyNode.Mark().pos;
        const bool last = i + 1 == keys.size();
        if (child.IsNull()) {
            size_t colon = colonAfterKey(t, keyPos, inFlow);
            if (colon == npos) break;
            size_t from = t.find_first_not_of(" \t", colon + 1);
            size_t end = from == npos ? npos : scalarEnd(t, from, inFlow);
            if (end == npos || from == end) from = end = colon + 1;  // nothing written after the colon
            if (last) return t.substr(0, colon + 1) + " " + v + t.substr(end);
            if (inFlow) return t.substr(0, colon + 1) + " {" + flowEntry(keys, i + 1, v) + "}" + t.substr(end);
            // "sound:" with nothing under it: the rest nested below it.
            size_t column = keyPos - lineStart(t, keyPos);
            return insertAt(t, lineEnd(t, keyPos), "\n" + blockLines(keys, i + 1, column + 2, v));
        }
        if (last) {
            if (!child.IsScalar()) {
                error = path + " holds a " + (child.IsMap() ? "map" : "list") + ", not one value";
                return std::nullopt;
            }
            size_t from = child.Mark().pos;
            size_t end = scalarEnd(t, from, inFlow);
            // A plain scalar over several lines reads otherwise than its first line.
            if (end == npos || (t[from] != '"' && t[from] != '\'' && t.substr(from, end - from) != child.Scalar()))
                break;
            return t.substr(0, from) + v + t.substr(end);
        }
        map.reset(child);
    }
    error = "its place in the file is not one this game can change by itself";
    return std::nullopt;
}

// The value that KEY holds in `text`, as the game will read it.
std::optional<std::string> valueIn(const std::string& text, const std::vector<std::string>& keys) {
    YAML::Node n;
    n.reset(YAML::Load(text));
    for (const std::string& k : keys) {
        if (!n.IsMap()) return std::nullopt;
        const YAML::Node& map = n;
        YAML::Node child = map[k];
        if (!child.IsDefined()) return std::nullopt;
        n.reset(child);
    }
    if (!n.IsScalar()) return std::nullopt;
    return n.Scalar();
}

}  // namespace

std::optional<std::string> ConfigEdit::set(const std::string& text, const std::string& key, const std::string& value,
                                           std::string& error) {
    const std::vector<std::string> keys = splitKey(key);
    try {
        auto edited = edit(text, keys, value, error);
        // What the game reads back is what it meant to write.
        if (edited && valueIn(*edited, keys) != value) {
            error = "the edited file would not read back " + key + ": " + value;
            return std::nullopt;
        }
        return edited;
    } catch (const YAML::Exception& e) {
        error = "not YAML (line " + std::to_string(e.mark.line + 1) + ": " + e.msg + ")";
        return std::nullopt;
    }
}

}  // namespace engine
