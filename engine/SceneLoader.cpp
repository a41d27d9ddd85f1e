/*
 * Turns YAML scene text into a tree of objects outside the scene. build() obtains the parsed
 * document, registers its templates, makes an Object with components from each spec, then resolves
 * references and runs the classes' own checks. A spec with `use` is first expanded into a plain
 * one by copying the template with its parameters filled in. Problems are reported to Diagnostics
 * and the work goes on where it can, but passing a bound sets stopped_, after which no further
 * object is made. Templates, imported names and the running totals are members, shared by all
 * files that one scene pulls in.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/MapIndex.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/TextFile.h"

namespace engine {

namespace {
constexpr int kMaxDepth = 64;  // templates using templates, objects nesting, includes including
// Templates that use templates many times over multiply: a scene is bounded
// at about ten times the room (about 1,000 objects, from templates that copy
// about 9,300 nodes and 50 KB of text), so that even a scene at the bounds
// loads at once. What templates make nests no deeper than a file may.
constexpr size_t kMaxObjects = 10'000;
// A scene file far larger than any room needs (the largest is 45 KB) is
// refused before it is read.
constexpr const char* kMaxFileSetting = "scenes.max_file_mb";
constexpr float kDefaultMaxFileMB = 4;
constexpr size_t kMaxCopiedNodes = 100'000;
// charge() prints this bound shifted down by 20 bits, so only a whole number of MiB is shown
// exactly.
constexpr size_t kMaxCopiedBytes = size_t(1) << 20;

const char* const kObjectKeys[] = {"name", "active", "position", "rotation", "scale", "components",
                                   "children", "use", "with"};

bool isObjectKey(const std::string& k) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys);
}

// The components of an object spec as (type, fields) pairs, in order; both
// a map and a list of one-entry maps are accepted.
std::vector<std::pair<std::string, const Data*>> componentList(const Data& comps, Diagnostics& diag) {
    // A bare name in a list gives a null fields pointer. The other pointers lead into `comps`,
    // which must outlive the result.
    std::vector<std::pair<std::string, const Data*>> out;
    if (comps.isMap()) {
        for (auto& [k, v] : comps.entries) out.emplace_back(k, &v);
    } else if (comps.isSequence()) {
        for (auto& item : comps.items) {
            if (item.isMap() && item.entries.size() == 1)
                out.emplace_back(item.entries[0].first, &item.entries[0].second);
            else if (item.isScalar())
                out.emplace_back(item.scalar, nullptr);
            else
                diag.error(item, "expected a component: {Name: {fields}}");
        }
    } else if (!comps.isNull()) {
        diag.error(comps, "expected the components as a map");
    }
    return out;
}

// An empty map that keeps the source position of `like`, so an error raised on it still points at
// a place in a file.
Data mapOf(const Data& like) {
    Data d;
    d.kind = Data::Kind::Map;
    d.file = like.file;
    d.line = like.line;
    d.via = like.via;
    return d;
}

// What a copy of a node would cost. The depth counts the node itself, so a lone scalar has depth
// 1.
struct Size {
    size_t nodes = 0;
    size_t bytes = 0;
    int depth = 0;
};

// Counts a whole subtree; keys add no bytes. For {a: abc} the map gives 1 node and the scalar 1
// node with 3 bytes, so the result is 2 nodes, 3 bytes, depth 2.
Size sizeOf(const Data& d) {
    Size s{1, d.scalar.size(), 1};
    auto add = [&](const Data& c) {
        Size cs = sizeOf(c);
        s.nodes += cs.nodes;
        s.bytes += cs.bytes;
        s.depth = std::max(s.depth, cs.depth + 1);
    };
    for (auto& item : d.items) add(item);
    for (auto& [k, v] : d.entries) add(v);
    return s;
}

// The `use` nodes that name a template in this text: in the specs, their
// children and the values passed on; not in components' fields. A name made
// of parameters ("$kind") is known only once given.
void collectUses(const Data& d, std::vector<Data>& out) {
    for (auto& item : d.items) collectUses(item, out);
    for (auto& [k, v] : d.entries) {
        // A cycle through a name made of parameters is therefore not found by
        // refuseTemplateCycles(); the depth bounds in expand() and buildObject() end it.
        if (k == "use" && v.isScalar() && v.scalar.find('$') == std::string::npos) out.push_back(v);
        if (k != "components") collectUses(v, out);
    }
}
}  // namespace

SceneLoader::SceneLoader(Scene& scene, std::filesystem::path assets) : scene_(scene), assets_(std::move(assets)) {
    float mb = scene.engine().config().number(kMaxFileSetting, kDefaultMaxFileMB);
    // Held to at least 1/16 MiB, so a setting of zero or less still admits files of 0.0625 *
    // 1,048,576 = 65,536 bytes; the upper end is the text reader's own bound.
    maxFileBytes_ = size_t(std::clamp(mb, 0.0625f, float(kMaxTextFile >> 20)) * float(1 << 20));
}

std::string SceneLoader::limitText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g MiB", double(maxFileBytes_) / double(1 << 20));
    return text;
}

// Reports each failure itself, at the node that named the file or, without one, under the file's
// name. Callers therefore just skip a null result.
std::shared_ptr<const Data> SceneLoader::loadFile(const std::string& rel, Diagnostics& diag, const Data* at) {
    auto refuse = [&](const std::string& why) {
        if (at)
            diag.error(*at, why);
        else
            diag.error("scenes/" + rel, why);
    };
    // Scene files come from the assets' scenes folder and nowhere else.
    std::filesystem::path relative(rel);
    // Normalised before the test, so inner dots are judged by where they lead: "a/../b.yaml"
    // becomes "b.yaml" and passes, while "a/../../b.yaml" becomes "../b.yaml" and is refused.
    auto inside = relative.lexically_normal();
    if (relative.is_absolute() || relative.has_root_name() || inside.empty() || *inside.begin() == "..") {
        refuse("'" + rel + "' names a file outside scenes/");
        return nullptr;
    }
    std::filesystem::path full = assets_ / "scenes" / inside;
    std::string shown = "scenes/" + inside.string();
    std::error_code ec;
    // A failure here is not reported yet: a missing file has no size either, and the existence
    // check below has the fitting message for it.
    auto size = std::filesystem::file_size(full, ec);
    if (!ec && size > maxFileBytes_) {
        refuse("file " + shown + " is " + std::to_string(size) + " bytes, more than the " + limitText() +
               " a scene file may be (the setting " + kMaxFileSetting + ")");
        return nullptr;
    }
    ec.clear();
    if (!std::filesystem::exists(full, ec)) {
        // Where it looked, in full: the assets may be installed anywhere.
        std::string where = std::filesystem::absolute(full).lexically_normal().string();
        // `ec` is set only when the lookup itself failed; a file that is merely absent leaves it
        // clear and gets one of the other two messages.
        refuse(ec ? "file " + shown + " cannot be read (" + ec.message() + ")"
                  : at ? "file " + shown + " does not exist: no file " + where
                       : "the file " + where + " does not exist");
        return nullptr;
    }
    try {
        // Parsed once, and again only when the file changes on disk.
        return scene_.engine().sceneFiles().load(full, shown, [&]() -> std::optional<Data> {
            std::string text, error;
            if (!readTextFile(full, text, error, maxFileBytes_)) {
                refuse("file " + shown + " cannot be read (" + error + ")");
                return std::nullopt;
            }
            // The disk entry is matched against the text just read, so a hit saves the parsing but
            // not the reading.
            const SceneCache& disk = scene_.engine().sceneFiles().disk();
            if (std::optional<Data> kept = disk.find(full, shown, text)) return kept;
            Data tree = parseYaml(text, shown, kMaxObjects);
            // Reached only when parseYaml() did not throw, so text that fails to parse leaves no
            // entry on disk.
            disk.keep(full, shown, text, tree);
            return tree;
        });
    } catch (const DataError& e) {
        diag.error(e.where, e.message);
        return nullptr;
    }
}

// With `text` given, that text is parsed directly and neither the kept files nor the disk cache is
// used. An unusable document gives no roots, but errors further in still leave the objects that
// could be made, so a filled result does not mean an error-free one.
std::vector<std::shared_ptr<Object>> SceneLoader::build(const std::string& name, Diagnostics& diag,
                                                        const std::string* text) {
    std::vector<std::shared_ptr<Object>> roots;
    std::shared_ptr<const Data> doc;
    if (text) {
        if (text->size() > maxFileBytes_) {
            diag.error(name + ".yaml", "the scene's text is " + std::to_string(text->size()) + " bytes, more than the " +
                                           limitText() + " a scene file may be (the setting " + kMaxFileSetting + ")");
            return roots;
        }
        try {
            doc = std::make_shared<const Data>(parseYaml(*text, name + ".yaml", kMaxObjects));
        } catch (const DataError& e) {
            diag.error(e.where, e.message);
            return roots;
        }
    } else if (!(doc = loadFile(name + ".yaml", diag, nullptr))) {
        return roots;
    }
    if (!doc->isMap()) {
        diag.error(*doc, "a scene file is a map with 'objects' (and 'imports', 'templates')");
        return roots;
    }
    for (auto& [k, v] : doc->entries)
        if (k != "imports" && k != "templates" && k != "objects")
            diag.error(v, "unknown section '" + k + "' (expected imports, templates, objects)");
    // Comes before the objects, because expand() looks templates up by name and reports those it
    // does not find.
    readTemplates(*doc, diag);
    if (const Data* objects = doc->get("objects")) buildList(*objects, nullptr, roots, diag, 0);
    // Has to wait for the whole tree: a path may lead to an object built after the one that holds
    // the reference.
    resolveReferences(roots, diag);
    // Checks that only a class can make, on the finished tree.
    std::vector<Object*> stack;
    for (auto& r : roots) stack.push_back(r.get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (c->componentClass().validate) c->componentClass().validate(*c, diag);
        for (auto& ch : o->children()) stack.push_back(ch.get());
    }
    return roots;
}

// The cycle search runs after all nested imports are in, since a template may use one that is
// defined in a later file.
void SceneLoader::readTemplates(const Data& doc, Diagnostics& diag) {
    size_t known = templates_.size();
    readImportsAndTemplates(doc, diag);
    // Only a new template can close a new cycle (a file included again adds none).
    if (templates_.size() > known) refuseTemplateCycles(diag);
}

void SceneLoader::readImportsAndTemplates(const Data& doc, Diagnostics& diag) {
    if (const Data* imports = doc.get("imports")) {
        if (!imports->isSequence()) {
            diag.error(*imports, "imports is a list of files");
        } else {
            for (auto& item : imports->items) {
                if (!item.isScalar()) {
                    diag.error(item, "expected a file name");
                    continue;
                }
                if (std::find(importedFiles_.begin(), importedFiles_.end(), item.scalar) != importedFiles_.end())
                    continue;
                // Listed before it is loaded, so files that import each other end here: the second
                // request finds the name and is skipped. A file that failed to load is not tried
                // or reported again either.
                importedFiles_.push_back(item.scalar);
                auto data = loadFile(item.scalar, diag, &item);
                if (!data) continue;
                for (auto& [k, v] : data->entries)
                    if (k != "imports" && k != "templates")
                        diag.error(v, "an imported file holds only imports and templates");
                readImportsAndTemplates(*data, diag);
            }
        }
    }
    const Data* templates = doc.get("templates");
    if (!templates) return;
    if (!templates->isMap()) {
        diag.error(*templates, "templates is a map from names to objects");
        return;
    }
    for (auto& [tname, body] : templates->entries) {
        // The first definition stays. Imports are read before a file's own templates, so on a
        // clash the imported one is kept and the local one reported.
        if (templateIndex_.count(tname)) {
            diag.error(body, "template '" + tname + "' is defined twice");
            continue;
        }
        Template t;
        // A body with an `object` key is the long form with parameters; any other map or value is
        // taken as the object itself.
        if (body.isMap() && body.get("object")) {
            t.object = *body.get("object");
            if (const Data* p = body.get("params")) t.params = *p;
            for (auto& [k, v] : body.entries)
                if (k != "object" && k != "params") diag.error(v, "a template holds 'params' and 'object'");
        } else {
            t.object = body;
        }
        if (!t.params.isNull() && !t.params.isMap()) diag.error(t.params, "params is a map of defaults");
        collectUses(t.object, t.uses);
        collectUses(t.params, t.uses);
        // One flag for each use, kept with the template, because the cycle search runs again
        // whenever another file brings templates and must not repeat its reports.
        t.reported.assign(t.uses.size(), false);
        // The size before the append is the slot the template is about to get. Indices stay right
        // because templates are only ever appended.
        templateIndex_.emplace(tname, templates_.size());
        templates_.emplace_back(tname, std::move(t));
    }
}

// A template that uses itself, directly or through others, would expand
// without end. The templates known so far are searched depth first (without
// recursion: a file may hold thousands); every use that leads back onto the
// path closes a cycle, reported once at that use, and the templates on it are
// never expanded. Every cycle holds such a use, so none is left to expand.
void SceneLoader::refuseTemplateCycles(Diagnostics& diag) {
    enum class Mark { New, OnPath, Done };
    // Marks start afresh in each search, since templates added later can give older uses a target
    // they did not have before.
    std::vector<Mark> mark(templates_.size(), Mark::New);
    struct Step {
        size_t t;
        size_t next = 0;  // the next of its uses to follow
    };
    std::vector<Step> path;
    for (size_t start = 0; start < templates_.size(); ++start) {
        if (mark[start] != Mark::New) continue;
        path.push_back({start});
        mark[start] = Mark::OnPath;
        while (!path.empty()) {
            Step& step = path.back();
            Template& t = templates_[step.t].second;
            if (step.next == t.uses.size()) {
                mark[step.t] = Mark::Done;
                path.pop_back();
                continue;
            }
            // Advanced before anything is pushed: push_back may move the steps and leave `step`
            // dangling, and the search must continue with the following use when it comes back.
            size_t u = step.next++;
            auto found = templateIndex_.find(t.uses[u].scalar);
            if (found == templateIndex_.end()) continue;  // unknown: reported where it is expanded
            size_t target = found->second;
            if (mark[target] == Mark::New) {
                mark[target] = Mark::OnPath;
                path.push_back({target});
                continue;
            }
            // A finished target needs no second search. Say A uses B and C, B uses A, and C uses
            // B: B's use of A marks A and B as cyclic. When C then reaches B, B is done and C
            // stays unmarked, but expanding C still ends at B.
            if (mark[target] != Mark::OnPath) continue;
            std::string cycle;
            bool on = false;
            for (auto& p : path) {
                // Only the part of the path from the target on is the cycle. With the path A, B, C
                // and C using B, the text becomes "B -> C -> B", and A is not marked.
                on = on || p.t == target;
                if (!on) continue;
                cycle += templates_[p.t].first + " -> ";
                templates_[p.t].second.cyclic = true;
            }
            if (!t.reported[u])
                diag.error(t.uses[u], "template cycle " + cycle + templates_[target].first +
                                          ": a template may not use itself, directly or through others");
            t.reported[u] = true;
        }
    }
}

// Only the first bound passed is reported. From then on charge() fails and buildObject() makes
// nothing, so one cause does not bring a flood of errors.
void SceneLoader::stop(const Data& at, const std::string& why, Diagnostics& diag) {
    if (!stopped_) diag.error(at, why);
    stopped_ = true;
}

// Adds to totals that run over all templates of the scene, and to be called before the copy it
// pays for. Exactly 100,000 nodes still pass; one more stops the load. On false the caller gives
// up its copy.
bool SceneLoader::charge(const Data& at, size_t nodes, size_t bytes, Diagnostics& diag) {
    if (stopped_) return false;
    copiedNodes_ += nodes;
    copiedBytes_ += bytes;
    if (copiedNodes_ <= kMaxCopiedNodes && copiedBytes_ <= kMaxCopiedBytes) return true;
    stop(at,
         "templates copy more than " + std::to_string(kMaxCopiedNodes) + " nodes or " +
             std::to_string(kMaxCopiedBytes >> 20) + " MiB of text (templates that use templates repeat too much)",
         diag);
    return false;
}

Data SceneLoader::substitute(const Data& d, const Params& params, const std::shared_ptr<const std::string>& via,
                             Diagnostics& diag, int depth) {
    auto lookup = [&](const std::string& name) -> const Data* {
        auto found = params.find(name);
        return found == params.end() ? nullptr : found->second;
    };
    Data out;
    // A scalar that is nothing but "$name" is replaced by the whole parameter, which may be a map
    // or a list. A lone "$" stays text, and "${" is left to the inline form below.
    if (d.isScalar() && d.scalar.size() > 1 && d.scalar[0] == '$' && d.scalar[1] != '{') {
        const Data* v = lookup(d.scalar.substr(1));
        if (!v) {
            diag.error(d, "template parameter '" + d.scalar.substr(1) + "' is not given");
            return d;
        }
        // Measured before copying, so a value that is too big or too deep is never copied. The
        // depth is that of the place plus that of the value.
        Size size = sizeOf(*v);
        if (depth + size.depth > kMaxDataNesting) {
            stop(d,
                 "template parameter '" + d.scalar.substr(1) + "' nests deeper than " +
                     std::to_string(kMaxDataNesting) + " levels where it is placed",
                 diag);
            return out;
        }
        // Copied as it stands: a "$" inside the value is not looked up among this template's
        // parameters.
        if (charge(d, size.nodes, size.bytes, diag)) out = *v;
        return out;
    }
    if (!charge(d, 1, d.scalar.size(), diag)) return out;
    out.kind = d.kind;
    out.file = d.file;
    out.line = d.line;
    // The copy keeps the file and line of the template text, and `via` records the use that
    // brought it in.
    out.via = via ? via : d.via;
    if (d.isScalar()) {
        const std::string& s = d.scalar;
        size_t pos = 0;
        // Copies the text between the "${name}" parts and puts values in their place. In
        // "door_${name}" the opening is at 5 and the brace closes at 11, so the name is the 4
        // characters from 7. An opening without a closing brace is kept as plain text.
        while (pos < s.size()) {
            size_t open = s.find("${", pos);
            if (open == std::string::npos) {
                out.scalar += s.substr(pos);
                break;
            }
            size_t close = s.find('}', open);
            if (close == std::string::npos) {
                out.scalar += s.substr(pos);
                break;
            }
            out.scalar += s.substr(pos, open - pos);
            std::string name = s.substr(open + 2, close - open - 2);
            const Data* v = lookup(name);
            if (!v || !v->isScalar())
                diag.error(d, "template parameter '" + name + "' is not given as a value");
            else if (!charge(d, 0, v->scalar.size(), diag))
                return Data{};
            else
                out.scalar += v->scalar;
            // Goes on behind the brace in the source text, so a "${" that came in with a value is
            // not replaced in turn.
            pos = close + 1;
        }
    }
    for (auto& item : d.items) out.items.push_back(substitute(item, params, via, diag, depth + 1));
    // Keys are copied unchanged; parameters take effect only in values.
    for (auto& [k, v] : d.entries) out.entries.emplace_back(k, substitute(v, params, via, diag, depth + 1));
    return out;
}

// Turns a spec that uses a template into the plain spec it stands for.
Data SceneLoader::expand(const Data& spec, Diagnostics& diag, int depth, bool withOwnChildren) {
    // A null result tells the caller to make no object, the reason having been reported already. A
    // spec without `use` is returned as a copy.
    const Data* use = spec.get("use");
    if (!use) return spec;
    if (depth > kMaxDepth) {
        stop(spec, "templates nest deeper than " + std::to_string(kMaxDepth) + " levels", diag);
        return Data{};
    }
    if (!use->isScalar()) {
        diag.error(*use, "use names a template");
        return mapOf(spec);
    }
    auto found = templateIndex_.find(use->scalar);
    if (found == templateIndex_.end()) {
        diag.error(*use, "unknown template '" + use->scalar + "'");
        return mapOf(spec);
    }
    // Stays valid through the recursion, because expanding adds no templates.
    const Template* t = &templates_[found->second].second;
    // On a cycle (reported with it), or past a bound: no object.
    if (t->cyclic || stopped_) return Data{};
    Params params;
    // Defaults go in first, so a `with` value of the same name replaces its default; a name
    // without a default is accepted too. The map holds pointers into the template and the spec,
    // which both outlive it.
    for (auto& [k, v] : t->params.entries) params[k] = &v;
    if (const Data* with = spec.get("with")) {
        if (!with->isMap()) diag.error(*with, "with is a map of template parameters");
        for (auto& [k, v] : with->entries) params[k] = &v;
    }
    // Setting the parameters up is work like copying them, and counted so.
    if (!charge(spec, params.size(), 0, diag)) return Data{};
    auto via = std::make_shared<const std::string>(spec.where());
    // Parameters are filled in before the inner expansion, so a template can itself say `use:
    // $kind` or pass its own parameters on in `with`.
    Data base = expand(substitute(t->object, params, via, diag, 0), diag, depth + 1);
    if (stopped_ || (base.isNull() && t->object.isMap())) return Data{};  // refused inside
    if (!base.isMap()) {
        diag.error(t->object, "a template is an object");
        return mapOf(spec);
    }
    // The use's own keys override or extend the template's.
    MapIndex keys(base);
    for (auto& [k, v] : spec.entries) {
        if (k == "use" || k == "with") continue;
        // Extended in place: templates using templates copy nothing again.
        if (k == "components") {
            Data& merged = keys.at("components", mapOf(v));
            if (!merged.isMap()) {
                diag.error(merged, "a template's components must be a map to be extended");
                continue;
            }
            MapIndex types(merged);
            for (auto& [type, fields] : componentList(v, diag)) {
                // Where both sides are maps, fields merge one by one: {w: 1, h: 2} in the template
                // and {h: 5} at the use give {w: 1, h: 5}. In other cases the use's component is
                // added as an entry.
                Data* existing = types.find(type);
                if (existing && existing->isMap() && fields && fields->isMap()) {
                    MapIndex names(*existing);
                    for (auto& [fk, fv] : fields->entries) names.set(fk, fv);
                } else {
                    types.add(type, fields ? *fields : mapOf(v));
                }
            }
        } else if (k == "children") {
            if (!withOwnChildren) continue;
            Data& merged = keys.at("children", Data{});
            merged.kind = Data::Kind::Sequence;
            // Appended after the template's children and not matched by name, so a child named
            // like one of the template's is a further child, not a replacement.
            for (auto& c : v.items) merged.items.push_back(c);
        } else {
            keys.set(k, v);
        }
    }
    // The merged spec takes the position of the use, so messages about the object as a whole, and
    // the source line stored on it, lead to the place that asked for it.
    base.file = spec.file;
    base.line = spec.line;
    base.via = spec.via;
    return base;
}

// Serves roots and children alike: objects go under `parent`, or into `roots` without one. An
// include puts the other file's objects at its own place in the list, under the same parent.
void SceneLoader::buildList(const Data& list, Object* parent, std::vector<std::shared_ptr<Object>>& roots,
                            Diagnostics& diag, int depth) {
    if (list.isNull()) return;
    if (!list.isSequence()) {
        diag.error(list, "expected a list of objects");
        return;
    }
    for (auto& item : list.items) {
        if (const Data* inc = item.isMap() ? item.get("include") : nullptr) {
            // Includes and nested objects share one depth count, so a file that includes itself
            // ends here once the depth passes 64.
            if (depth > kMaxDepth || !inc->isScalar()) {
                diag.error(*inc, "include names a file under scenes/");
                continue;
            }
            auto data = loadFile(inc->scalar, diag, inc);
            if (!data) continue;
            // Registered before the included objects are built, and still known to the objects
            // that follow in the including file.
            readTemplates(*data, diag);
            if (const Data* objects = data->get("objects")) buildList(*objects, parent, roots, diag, depth + 1);
            for (auto& [k, v] : data->entries)
                if (k != "imports" && k != "templates" && k != "objects")
                    diag.error(v, "unknown section '" + k + "'");
            continue;
        }
        auto obj = buildObject(item, diag, depth, roots);
        if (!obj) continue;
        if (parent)
            scene_.addChild(*parent, obj);
        else
            roots.push_back(obj);
    }
}

std::shared_ptr<Object> SceneLoader::buildObject(const Data& item, Diagnostics& diag, int depth,
                                                 std::vector<std::shared_ptr<Object>>& roots) {
    if (!item.isMap()) {
        diag.error(item, "expected an object (a map with a name)");
        return nullptr;
    }
    if (stopped_) return nullptr;
    if (depth > kMaxDepth) {
        stop(item, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels", diag);
        return nullptr;
    }
    // Counts attempts, including specs refused further down. The 10,000th object is still built
    // and the next one stops the load.
    if (++objects_ > kMaxObjects) {
        stop(item,
             "the scene grows past " + std::to_string(kMaxObjects) +
                 " objects (templates that use templates repeat too much)",
             diag);
        return nullptr;
    }
    // Only a template use makes a spec of its own, without the use's own
    // children (built after the template's from where they lie); a plain
    // spec is read in place.
    Data expanded;
    bool usesTemplate = item.get("use") != nullptr;
    if (usesTemplate) {
        expanded = expand(item, diag, 0, false);
        if (expanded.isNull()) return nullptr;  // refused, and reported once
    }
    const Data& s = usesTemplate ? expanded : item;
    // expand() drops the `use` and `with` it has dealt with, so a `with` met here belongs to a
    // spec that uses no template and is reported as unknown.
    for (auto& [k, v] : s.entries)
        if (!isObjectKey(k) || k == "use" || k == "with") diag.error(v, "unknown object key '" + k + "'");
    const Data* name = s.get("name");
    if (!name || !name->isScalar() || name->scalar.empty()) {
        diag.error(s, "an object needs a name");
        return nullptr;
    }
    auto obj = scene_.makeDetached(name->scalar);
    obj->sourceFile = s.file ? *s.file : "";
    obj->sourceLine = s.line;
    ReadContext ctx(diag, obj.get());
    // References cannot be resolved while the tree is incomplete; they are gathered here for
    // resolveReferences().
    ctx.pending = &pending_;
    ctx.pictureExists = [this](const std::string& p) {
        return scene_.engine().sceneFiles().exists(assets_ / "pictures" / p);  // a name too long: none
    };
    ctx.picturesDir = assets_ / "pictures";
    if (const Data* a = s.get("active")) {
        bool active = true;
        detail::readBool(*a, active, ctx);
        obj->activeSelf_ = active;
    }
    if (const Data* p = s.get("position")) Codec<Vec2>::read(*p, obj->position_, ctx);
    if (const Data* r = s.get("rotation")) detail::readFloat(*r, obj->rotation_, ctx);
    if (const Data* sc = s.get("scale")) {
        float uniform = 1;
        if (sc->isScalar()) {
            // A single number sets both axes, so `scale: 2` gives {2, 2}. If it cannot be read,
            // the object keeps the scale it had.
            if (detail::readFloat(*sc, uniform, ctx)) obj->scale_ = {uniform, uniform};
        } else {
            Codec<Vec2>::read(*sc, obj->scale_, ctx);
        }
    }
    if (const Data* comps = s.get("components")) {
        for (auto& [type, fields] : componentList(*comps, diag)) {
            const ComponentClass* cls = ComponentClass::named(type);
            // A component named without fields has no node of its own, so its errors point at the
            // object.
            const Data& at = fields ? *fields : s;
            if (!cls || !cls->make) {
                diag.error(at, "unknown component '" + type + "'");
                continue;
            }
            Component* c = obj->add(*cls);
            // A component without fields is read as an empty map only when its class has a
            // required field, so that this is checked too; otherwise its defaults stand.
            if (fields) readFields(cls->fields, cls->name, c, *fields, ctx);
            else if (std::any_of(cls->fields.begin(), cls->fields.end(), [](auto& f) { return f.required; }))
                readFields(cls->fields, cls->name, c, mapOf(at), ctx);
        }
    }
    if (const Data* children = s.get("children")) buildList(*children, obj.get(), roots, diag, depth + 1);
    if (const Data* own = usesTemplate ? item.get("children") : nullptr)
        buildList(*own, obj.get(), roots, diag, depth + 1);
    return obj;
}

void SceneLoader::resolveReferences(std::vector<std::shared_ptr<Object>>& roots, Diagnostics& diag) {
    for (auto& p : pending_) {
        Object* target = nullptr;
        std::string_view path = p.path;
        if (!path.empty() && path.front() == '/') {
            std::string_view rest = path.substr(1);
            // For "/Room/Door/Knob" the rest is "Room/Door/Knob" and the slash is at 4: the root
            // is "Room" and "Door/Knob" is looked up below it. For "/Room" there is no slash and
            // the root itself is the target.
            size_t slash = rest.find('/');
            std::string_view first = rest.substr(0, slash);
            for (auto& r : roots) {
                // Roots may share a name, so the search goes on until one of them holds the rest
                // of the path.
                if (r->name() != first) continue;
                target = slash == std::string_view::npos ? r.get() : r->find(rest.substr(slash + 1));
                if (target) break;
            }
            // Objects kept from earlier scenes are reachable too.
            if (!target) target = scene_.findPath(path);
        } else {
            // Without a leading slash the path starts from the object that holds the reference.
            target = p.self->find(path);
        }
        if (!target) {
            diag.error(p.where, "reference '" + p.path + "' resolves to nothing");
            continue;
        }
        // Gives an empty text when the target was accepted, otherwise the reason it does not fit.
        std::string why = p.assign(*target);
        if (!why.empty()) diag.error(p.where, "reference '" + p.path + "' does not fit: " + why);
    }
    // The entries belong to the objects of this build and must not be carried over into a later
    // one.
    pending_.clear();
}

}  // namespace engine
