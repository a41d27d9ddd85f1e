/*
 * Works out one viewport from the design size and the screen size and gives it to each listed
 * camera as the component is created. The scale found on the way stays in a static, so it outlives
 * the component, which removes itself at the end.
 */
#include "presentation/CameraUtility.h"

#include "engine/Camera.h"
#include "engine/Describe.h"
#include "engine/Engine.h"

namespace hk {

float CameraUtility::resolutionScale = -1.0f;

void CameraUtility::describe(engine::ClassInfo<CameraUtility>& c) {
    c.field("fixWidth", &CameraUtility::fixWidth);
    c.field("fixHeight", &CameraUtility::fixHeight);
    c.field("portrait", &CameraUtility::portrait);
    c.field("fixedCamera", &CameraUtility::fixedCamera);
    c.resetsStatics(&CameraUtility::resetStatics);
    c.validates(&CameraUtility::validate);
}
HK_COMPONENT(CameraUtility);

void CameraUtility::resetStatics() { resolutionScale = -1.0f; }

// A side of 0 or less gives a viewport of no size, or none at all; an unset
// camera would stop the list halfway.
void CameraUtility::validate(CameraUtility& u, engine::Diagnostics& d) {
    if (u.fixWidth < 1 || u.fixHeight < 1)
        d.error(u.object().where(), u.object().name() + ": fixWidth and fixHeight must be 1 or more, not " +
                                        std::to_string(u.fixWidth) + " x " + std::to_string(u.fixHeight));
    for (size_t i = 0; i < u.fixedCamera.size(); ++i)
        if (!u.fixedCamera[i])
            d.error(u.object().where(), u.object().name() + ": fixedCamera " + std::to_string(i) + " is not set");
}

// With an empty list resolutionScale keeps its earlier value, but the component is still removed.
// The removal comes last because no member may be used after it.
void CameraUtility::created() {
    if (!fixedCamera.empty()) {
        float scale = 0;
        engine::Rect viewport = portrait ? calc_aspect(float(fixHeight), float(fixWidth), scale)
                                         : calc_aspect(float(fixWidth), float(fixHeight), scale);
        resolutionScale = scale;
        for (auto& camera : fixedCamera) camera->setViewport(viewport);
    }
    object().remove(*this);
}

engine::Rect CameraUtility::calc_aspect(float width, float height, float& res_scale) {
    engine::Vec2 px = engine::Engine::current().platform().screenSize;
    float target = width / height;
    float screen = px.x / px.y;
    // Below 1 the screen is narrower than the design. For 512 x 612 on 1080 x 1920, a is 0.5625 /
    // 0.8366 = 0.672: the viewport has full width, 0.672 of the height and starts at 0.164, with a
    // scale of 1080 / 512 = 2.11.
    float a = screen / target;
    engine::Rect r;
    if (a < 1) {
        // Narrower than the design: bars above and below.
        r = {0, (1 - a) * 0.5f, 1, a};
        res_scale = px.x / width;
    } else {
        // Here the height is the limit: on 1920 x 1080 the same design gets a width of 0.471 and a
        // scale of 1080 / 612 = 1.76. Equal shapes also come here and fill the screen.
        float w = 1 / a;
        r = {(1 - w) * 0.5f, 0, w, 1};
        res_scale = px.y / height;
    }
    return r;
}

}  // namespace hk
