#pragma once
// The room maker's overlay in the window (with --debug, F1 shows and hides
// it): the path of the frame shown, the inventory, and the flags that the
// components of this frame have read (on becoming active and on taps), with
// their values. A tap on a flag toggles it (0 becomes 1, anything else 0),
// saves the store as any change does, and shows the frame again so that its
// components read it anew. A reload that failed shows its problems at the
// top, with file and line, until a reload works.
//
// It lives on an object of its own, kept across scene changes, and listens
// to the flag map from the moment --debug starts the window, shown or not.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "state/FlagMap.h"

namespace engine {
class Engine;
class Object;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class DebugOverlay : public engine::Component, public FlagWatcher {
public:
    static void describe(engine::ClassInfo<DebugOverlay>& c);
    // The overlay of the running scene, made (hidden) when there is none.
    static DebugOverlay& of(engine::Engine& e);

    void toggle();
    bool shown() const;
    // Problems of a reload that failed (none: the last reload worked).
    void setProblems(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }
    // The flags read in the frame shown, in key order.
    std::vector<std::string> flagsOfFrame() const;
    void toggleFlag(const std::string& key);

    void created() override;
    void destroyed() override;
    void update(float dt) override;
    void read(std::string_view key) override;
    void written(std::string_view) override {}

    static constexpr int kLines = 32;

private:
    engine::Object* frame() const;  // the frame shown, or none
    std::string contents() const;   // what the lines would show, as one text
    void build();
    void refresh();

    engine::Object* panel_ = nullptr;
    engine::Text* problemsText_ = nullptr;
    std::vector<engine::Object*> lines_;
    std::map<std::string, std::set<std::string>> readsByFrame_;  // frame path: keys read there
    std::vector<std::string> problems_;
    std::string showing_;
};

}  // namespace hk
