#pragma once
// The overlay that covers the room while the app is in the background and
// for one second after it returns; its image spins.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class GUIAdLoading : public engine::Component {
public:
    engine::Ref<engine::Object> img;

    static void describe(engine::ClassInfo<GUIAdLoading>& c);
    void started() override;
    void update(float dt) override;
    // The spinner turns every frame while it has a picture.
    double idleFor() const override { return img ? 0 : engine::kNotByTime; }
    engine::Routine TimerStart();
};

}  // namespace hk
