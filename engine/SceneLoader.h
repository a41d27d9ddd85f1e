#pragma once
// Builds scene objects from scene data (YAML files under assets/scenes).
//
//   imports: [common.yaml]          # files whose templates this file uses
//   templates:
//     Key:                          # a repeated structure
//       params: {v: "1"}            # defaults; "$v" and "${v}" are replaced
//       object: {components: {TapArea: {}, InputPanelNumButton: {v: $v}}}
//   objects:
//     - name: Room
//       active: true
//       position: [450, 800]        # design pixels, y down
//       rotation: 0                 # degrees, counter-clockwise
//       scale: [1, 1]
//       components:
//         FrameManager: {}
//       children:
//         - {use: Key, name: k1, with: {v: "1"}, position: [100, 200]}
//         - {include: room/north.yaml}   # that file's objects, here
//
// References are paths: "/Room/N" from the scene's roots, or relative to the
// object that holds the field ("../E", "frame", "."). The whole scene is
// checked before anything runs, and every problem names its file and line.
// A template may not use itself, directly or through others; and whatever
// the file says, what templates expand to is bounded (objects, nesting,
// copied data).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Data.h"
#include "engine/Describe.h"

namespace engine {

class Object;
class Scene;

class SceneLoader {
public:
    SceneLoader(Scene& scene, std::filesystem::path assets);

    // Builds the roots of the scene `name` from its file, or from `text`
    // when given. Problems go into `diag`; the roots are only usable when it
    // stays empty.
    std::vector<std::shared_ptr<Object>> build(const std::string& name, Diagnostics& diag,
                                               const std::string* text = nullptr);

private:
    struct Template {
        Data object;
        Data params;
        // The uses of other templates by name in its text (its object, its
        // children, the values it passes on), as the `use` nodes.
        std::vector<Data> uses;
        std::vector<bool> reported;  // that use closes a cycle already reported
        bool cyclic = false;          // on a cycle: never expanded
    };
    // A use's parameters: the template's defaults, overridden by its `with`.
    using Params = std::map<std::string, const Data*, std::less<>>;

    // Reads the file's imports and templates, then refuses new cycles.
    void readTemplates(const Data& doc, Diagnostics& diag);
    void readImportsAndTemplates(const Data& doc, Diagnostics& diag);
    void refuseTemplateCycles(Diagnostics& diag);
    // The first bound a build exceeds is reported; from then on nothing more
    // is expanded nor built (it would only repeat the problem).
    void stop(const Data& at, const std::string& why, Diagnostics& diag);
    // Counts data copied out of templates against the build's bound; false
    // past it.
    bool charge(const Data& at, size_t nodes, size_t bytes, Diagnostics& diag);
    void buildList(const Data& list, Object* parent, std::vector<std::shared_ptr<Object>>& roots,
                   Diagnostics& diag, int depth);
    std::shared_ptr<Object> buildObject(const Data& spec, Diagnostics& diag, int depth,
                                        std::vector<std::shared_ptr<Object>>& roots);
    // `withOwnChildren` false leaves the use's own children out (the caller
    // builds them from where they lie).
    Data expand(const Data& spec, Diagnostics& diag, int depth, bool withOwnChildren = true);
    Data substitute(const Data& d, const Params& params, const std::shared_ptr<const std::string>& via,
                    Diagnostics& diag, int depth);
    std::string limitText() const;  // the bound on a file's size, as "4 MiB"
    // The parsed file, or nullptr (reported).
    std::shared_ptr<const Data> loadFile(const std::string& rel, Diagnostics& diag, const Data* at);
    void resolveReferences(std::vector<std::shared_ptr<Object>>& roots, Diagnostics& diag);

    Scene& scene_;
    std::filesystem::path assets_;
    std::vector<std::pair<std::string, Template>> templates_;  // in the order read
    std::map<std::string, size_t, std::less<>> templateIndex_;  // by name
    std::vector<std::string> importedFiles_;
    std::vector<ReadContext::Pending> pending_;
    size_t maxFileBytes_ = 0;
    size_t objects_ = 0;
    size_t copiedNodes_ = 0;
    size_t copiedBytes_ = 0;
    bool stopped_ = false;
};

}  // namespace engine
