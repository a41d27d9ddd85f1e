/*
 * Connects scene data to C++ components: a registry finds a ComponentClass by type or by name, and
 * readFields fills an instance from a map by way of the fields that class lists. Each field's
 * reader checks its value, and a bad one is reported to the Diagnostics in the ReadContext instead
 * of thrown, so one pass can report many problems. References to other objects are only queued,
 * through refer, with what is needed to assign them later.
 */
#include "engine/Describe.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace engine {

// ---- Diagnostics

void Diagnostics::error(const Data& at, std::string message) {
    // count_ keeps rising after the list is full; moreLine gets the number of unlisted problems
    // from the difference.
    if (++count_ <= kListed) items_.push_back({at.where(), std::move(message)});
}

void Diagnostics::error(std::string where, std::string message) {
    if (++count_ <= kListed) items_.push_back({std::move(where), std::move(message)});
}

std::string Diagnostics::moreLine() const {
    size_t more = count_ - items_.size();
    if (more == 0) return "";
    return "... and " + std::to_string(more) + (more == 1 ? " more problem" : " more problems");
}

std::string Diagnostics::text() const {
    std::string out;
    for (auto& d : items_) out += d.where + ": " + d.message + "\n";
    if (std::string more = moreLine(); !more.empty()) out += more + "\n";
    return out;
}

// ---- The class registry

namespace {
// byType owns the classes and byName only points at them, so an entry must not leave byType while
// byName still names it.
struct ClassRegistry {
    std::map<std::type_index, std::unique_ptr<ComponentClass>> byType;
    std::map<std::string, ComponentClass*, std::less<>> byName;
};
ClassRegistry& registry() {
    // Built at the first call, so a class may be added during static initialization, in whatever
    // order the source files run theirs.
    static ClassRegistry r;
    return r;
}
}  // namespace

void ComponentClass::add(std::unique_ptr<ComponentClass> cls) {
    auto& r = registry();
    // The name entry comes first because the next line gives cls away and leaves it null.
    r.byName[cls->name] = cls.get();
    r.byType[cls->type] = std::move(cls);
}

const ComponentClass& ComponentClass::of(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    if (it != r.byType.end()) return *it->second;
    // A class that never registered (a test's own component, say): give it
    // an entry with no fields, named after the C++ type.
    auto cls = std::make_unique<ComponentClass>();
    cls->name = type.name();
    cls->type = type;
    ComponentClass* raw = cls.get();
    // Entered by type only: named and all do not find such a class, while a later call of this
    // method returns the same entry.
    r.byType[type] = std::move(cls);
    return *raw;
}

const ComponentClass* ComponentClass::named(std::string_view name) {
    auto& r = registry();
    // std::less<> lets the map compare a string_view directly, without making a string for the
    // lookup.
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentClass*> ComponentClass::all() {
    std::vector<const ComponentClass*> out;
    // The map is ordered by name, so the list comes out sorted, whatever the order of
    // registration.
    for (auto& [n, c] : registry().byName) out.push_back(c);
    return out;
}

void ComponentClass::resetAllStatics() {
    for (auto& [t, c] : registry().byType)
        if (c->resetStatics) c->resetStatics();
}

const FieldInfo* ComponentClass::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentClass::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const RoutineInfo* ComponentClass::routine(std::string_view n) const {
    for (auto& r : routines)
        if (r.name == n) return &r;
    return nullptr;
}

// ---- Reading fields

void ReadContext::refer(const Data& at, std::string path, Assign assign) {
    // The place is stored as text, so a problem with the path can still be reported once the Data
    // tree is gone. pending must point to a list before any field is read that refers to an
    // object.
    pending->push_back({self, at.where(), std::move(path), std::move(assign)});
}

namespace detail {

// The first check of the readers below. When it or a later check fails, the reader returns false
// and leaves out as it was, so a field keeps its earlier value.
static bool scalarOf(const Data& d, const char* what, ReadContext& ctx) {
    if (d.isScalar()) return true;
    ctx.diag.error(d, std::string("expected ") + what + ", found " + d.kindName());
    return false;
}

bool readInt(const Data& d, int32_t& out, ReadContext& ctx) {
    if (!scalarOf(d, "an integer", ctx)) return false;
    int64_t v = 0;
    const auto& s = d.scalar;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing into 64 bits lets 2147483648 be read and then refused by the range test; longer
    // numbers set ec. The test of p refuses leftovers, such as the .5 of 1.5.
    if (ec != std::errc() || p != s.data() + s.size() || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
        ctx.diag.error(d, "expected a 32-bit integer, found '" + s + "'");
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

bool readFloat(const Data& d, float& out, ReadContext& ctx) {
    if (!scalarOf(d, "a number", ctx)) return false;
    const auto& s = d.scalar;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod accepts inf and nan, and makes infinity of 1e999; isfinite turns them all away.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) {
        ctx.diag.error(d, "expected a number, found '" + s + "'");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool readBool(const Data& d, bool& out, ReadContext& ctx) {
    if (!scalarOf(d, "true or false", ctx)) return false;
    const auto& s = d.scalar;
    if (s == "true" || s == "yes") {
        out = true;
        return true;
    }
    if (s == "false" || s == "no") {
        out = false;
        return true;
    }
    ctx.diag.error(d, "expected true or false, found '" + s + "'");
    return false;
}

bool readText(const Data& d, std::string& out, ReadContext& ctx) {
    // A key with nothing after it sets the text to empty, where the other readers report an error.
    if (d.isNull()) {
        out.clear();
        return true;
    }
    if (!scalarOf(d, "a text", ctx)) return false;
    out = d.scalar;
    return true;
}

bool readPath(const Data& d, std::string& out, ReadContext& ctx) {
    if (!scalarOf(d, "an object path", ctx)) return false;
    out = d.scalar;
    return true;
}

}  // namespace detail

// out needs room for maxN numbers. A bad item may follow others already stored, so callers read
// into an array of their own and copy it only on success.
static bool readFloats(const Data& d, float* out, size_t minN, size_t maxN, const char* what, ReadContext& ctx) {
    if (!d.isSequence() || d.items.size() < minN || d.items.size() > maxN) {
        ctx.diag.error(d, std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < d.items.size(); ++i)
        if (!detail::readFloat(d.items[i], out[i], ctx)) return false;
    return true;
}

void Codec<Vec2>::read(const Data& d, Vec2& out, ReadContext& ctx) {
    float v[2];
    if (readFloats(d, v, 2, 2, "a pair of numbers [x, y]", ctx)) out = {v[0], v[1]};
}

void Codec<Rect>::read(const Data& d, Rect& out, ReadContext& ctx) {
    float v[4];
    if (readFloats(d, v, 4, 4, "a rectangle [x, y, width, height]", ctx)) out = {v[0], v[1], v[2], v[3]};
}

void Codec<Color>::read(const Data& d, Color& out, ReadContext& ctx) {
    if (d.isScalar() && !d.scalar.empty() && d.scalar[0] == '#') {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = d.scalar;
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
        // The length test is needed as well: #fff is valid hexadecimal but has neither 6 nor 8
        // digits.
        if (ec == std::errc() && p == s.data() + s.size() && (s.size() == 7 || s.size() == 9)) {
            // Six digits get an opaque alpha: #ff8000 becomes ff8000ff, which gives red 1, green
            // 128/255, blue 0 and alpha 1.
            if (s.size() == 7) v = (v << 8) | 0xff;
            out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                   (v & 0xff) / 255.0f};
            return;
        }
        ctx.diag.error(d, "expected a colour #rrggbb or #rrggbbaa, found '" + s + "'");
        return;
    }
    // The last 1 stays when only three numbers are given, which makes the colour opaque.
    float v[4] = {1, 1, 1, 1};
    if (readFloats(d, v, 3, 4, "a colour [r, g, b] or [r, g, b, a] from 0 to 1, or #rrggbb", ctx))
        out = {v[0], v[1], v[2], v[3]};
}

void Codec<Picture>::read(const Data& d, Picture& out, ReadContext& ctx) {
    std::string path;
    if (!detail::readText(d, path, ctx)) return;
    // An empty path means no picture and is not looked up. Without a pictureExists function any
    // path is accepted.
    if (!path.empty() && ctx.pictureExists && !ctx.pictureExists(path)) {
        ctx.diag.error(d, "picture '" + path + "' does not exist: no file " +
                              std::filesystem::absolute(ctx.picturesDir / path).lexically_normal().string());
        return;
    }
    out.path = path;
}

void detail::unknownField(const Data& at, const std::string& field, const std::string& owner, ReadContext& ctx) {
    ctx.diag.error(at, "unknown field '" + field + "' of " + owner);
}

void readFields(const std::vector<FieldInfo>& fields, const std::string& owner, void* instance, const Data& d,
                ReadContext& ctx) {
    if (d.isNull()) return;
    if (!d.isMap()) {
        ctx.diag.error(d, "expected the fields of " + owner + ", found " + d.kindName());
        return;
    }
    // Values are read in file order, not in the order of the field list. An unknown key is
    // reported and skipped, and the rest are still read.
    for (auto& [key, value] : d.entries) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == key) f = &fi;
        if (!f) {
            detail::unknownField(value, key, owner, ctx);
            continue;
        }
        f->read(instance, value, ctx);
    }
    // A second pass, because a field missing from the data never comes up in the loop above. A
    // null counts as missing: a required text with nothing after its key was read as empty there
    // and is still reported here.
    for (auto& fi : fields)
        if (fi.required && (!d.get(fi.name) || d.get(fi.name)->isNull())) ctx.diag.error(d, owner + " needs the field '" + fi.name + "'");
}

}  // namespace engine
