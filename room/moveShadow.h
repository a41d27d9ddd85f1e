#pragma once
// A shadow that follows another object sideways: every frame its x in the
// scene becomes the target's; its y stays.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class moveShadow : public engine::Component {
public:
    engine::Ref<engine::Object> target;

    static void describe(engine::ClassInfo<moveShadow>& c);
    void update(float dt) override;
    // Its target moves only by something else (an animation, a tween).
    double idleFor() const override { return engine::kNotByTime; }
};

}  // namespace hk
