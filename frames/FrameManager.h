#pragma once
// The room's frames: groups under this object, frames under the groups.
// At start it hides every frame, shows the one recorded under
// "CurrentFrame" ("N" for a new game) and gives every frame outside the
// group "ed" a recorder, so each frame shown from then on is remembered.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Scene;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class FrameManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> _frames;  // the groups

    static void describe(engine::ClassInfo<FrameManager>& c);
    void started() override;

    // Every frame of the room, group by group, shown or not.
    std::vector<engine::Object*> frames() const;
    // The scene's frame manager among its top objects, or null.
    static FrameManager* find(const engine::Scene& scene);
};

}  // namespace hk
