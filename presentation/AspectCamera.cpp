#include "presentation/AspectCamera.h"

#include "engine/Camera.h"
#include "engine/Describe.h"
#include "engine/Engine.h"

namespace hk {

engine::Ref<engine::Camera> AspectCamera::_backgroundCamera;

void AspectCamera::describe(engine::ClassInfo<AspectCamera>& c) {
    c.field("aspect", &AspectCamera::aspect);
    c.field("backgroundColor", &AspectCamera::backgroundColor);
    c.resetsStatics(&AspectCamera::resetStatics);
    c.validates(&AspectCamera::validate);
}
HK_COMPONENT(AspectCamera);

void AspectCamera::resetStatics() { _backgroundCamera.reset(); }

// A side of 0 or less leaves no viewport to draw in.
void AspectCamera::validate(AspectCamera& a, engine::Diagnostics& d) {
    if (!a.object().get<engine::Camera>())
        d.error(a.object().where(), a.object().name() + ": AspectCamera needs a Camera on the same object");
    if (!(a.aspect.x > 0 && a.aspect.y > 0))
        d.error(a.object().where(), a.object().name() + ": both sides of aspect must be more than 0");
}

void AspectCamera::started() {
    aspectRate = aspect.x / aspect.y;
    engine::Camera* camera = object().get<engine::Camera>();
    _camera = camera ? camera->ref<engine::Camera>() : engine::Ref<engine::Camera>();
    CreateBackgroundCamera();
    UpdateScreenRate();
}

// A camera under everything that draws no object, only its colour over the
// whole window. Field of view, clip planes, depth textures, rendering paths
// and occlusion culling have no meaning for this engine's 2D cameras.
void AspectCamera::CreateBackgroundCamera() {
    if (_backgroundCamera) return;
    engine::Object* holder = engine().scene().create("Background Color Camera");
    auto* camera = holder->add<engine::Camera>();
    _backgroundCamera = camera->ref<engine::Camera>();
    camera->setDepth(-99);
    camera->setDrawsObjects(false);
    camera->setBackground(backgroundColor);
    camera->setClear(engine::ClearMode::SolidColor);
}

void AspectCamera::UpdateScreenRate() {
    engine::Vec2 px = engine().platform().screenSize;
    float base = aspect.y / aspect.x;
    float now = px.y / px.x;
    engine::Rect viewport;
    if (base > now) {
        // Wider than the target: bars left and right.
        float w = now / base;
        viewport = {(1 - w) * 0.5f, 0, w, 1};
    } else {
        float h = base / now;
        viewport = {0, (1 - h) * 0.5f, 1, h};
    }
    _camera->setViewport(viewport);
}

// True while the viewport, in pixels, already has the target's shape.
bool AspectCamera::IsChangeAspect() const {
    engine::Vec2 px = engine().platform().screenSize;
    const engine::Rect& v = _camera->viewport;
    return v.w * px.x / (v.h * px.y) == aspectRate;
}

// The camera's aspect is worked out from its viewport whenever it is
// needed, so a new viewport is all there is to set.
void AspectCamera::update(float) {
    if (IsChangeAspect()) return;
    UpdateScreenRate();
}

}  // namespace hk
