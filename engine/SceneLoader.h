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

#include <filesystem>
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
    };
    using Params = std::vector<std::pair<std::string, Data>>;

    void readImportsAndTemplates(const Data& doc, Diagnostics& diag);
    void buildList(const Data& list, Object* parent, std::vector<std::shared_ptr<Object>>& roots,
                   Diagnostics& diag, int depth);
    std::shared_ptr<Object> buildObject(const Data& spec, Diagnostics& diag, int depth,
                                        std::vector<std::shared_ptr<Object>>& roots);
    // `withOwnChildren` false leaves the use's own children out (the caller
    // builds them from where they lie).
    Data expand(const Data& spec, Diagnostics& diag, int depth, bool withOwnChildren = true);
    Data substitute(const Data& d, const Params& params, const std::shared_ptr<const std::string>& via,
                    Diagnostics& diag);
    // The parsed file, or nullptr (reported).
    std::shared_ptr<const Data> loadFile(const std::string& rel, Diagnostics& diag, const Data* at);
    void resolveReferences(std::vector<std::shared_ptr<Object>>& roots, Diagnostics& diag);

    Scene& scene_;
    std::filesystem::path assets_;
    std::vector<std::pair<std::string, Template>> templates_;
    std::vector<std::string> importedFiles_;
    std::vector<ReadContext::Pending> pending_;
    size_t objects_ = 0;
};

}  // namespace engine
