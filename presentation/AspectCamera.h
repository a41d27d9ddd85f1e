#pragma once
// Keeps the viewport of the camera on its object at a fixed aspect ratio,
// centred, checked every frame so that it follows window changes; the bars
// around it are painted by one background camera of a chosen colour.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class AspectCamera : public engine::Component {
public:
    engine::Vec2 aspect{4, 3};                   // target width and height ratio
    engine::Color backgroundColor{0, 0, 0, 1};  // the bars
    float aspectRate = 0;                       // aspect.x / aspect.y, set at start
    engine::Ref<engine::Camera> _camera;
    // The one background camera; it goes with the scene that made it.
    static engine::Ref<engine::Camera> _backgroundCamera;

    static void describe(engine::ClassInfo<AspectCamera>& c);
    static void resetStatics();
    static void validate(AspectCamera& a, engine::Diagnostics& d);
    void started() override;
    void update(float dt) override;
    // The screen's size changes with the window, as input.
    double idleFor() const override { return engine::kNotByTime; }

    void CreateBackgroundCamera();
    void UpdateScreenRate();
    bool IsChangeAspect() const;
};

}  // namespace hk
