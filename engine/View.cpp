/*
 * Picks how design units map onto window pixels: through a camera, or with the whole design fitted
 * in when no camera qualifies.
 */
#include "engine/View.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

View designFit(Vec2 window) {
    // The tighter axis sets the scale: an 1800 x 1600 window gives min(2, 1) = 1, leaving 450
    // pixels free on the left and right.
    float s = std::min(window.x / kDesignWidth, window.y / kDesignHeight);
    float w = kDesignWidth * s, h = kDesignHeight * s;
    return {{(window.x - w) / 2, (window.y - h) / 2, w, h}, {kDesignWidth / 2, kDesignHeight / 2}, s};
}

View cameraView(const Camera& camera, Vec2 window) {
    const Rect& v = camera.viewport;
    Rect px{v.x * window.x, v.y * window.y, v.w * window.x, v.h * window.y};
    float scale = camera.orthographicSize > 0 ? px.h / (2 * camera.orthographicSize) : 0;
    return {px, camera.object().worldPosition(), scale};
}

View mainView(Scene& scene, Vec2 window) {
    const Camera* best = nullptr;
    scene.forEachActiveComponent([&](Component& c) {
        auto* cam = dynamic_cast<Camera*>(&c);
        // The strict comparison keeps the first of equal depths. A size of 0 would give scale 0,
        // by which toDesign divides.
        if (cam && cam->drawsObjects && cam->orthographicSize > 0 && (!best || cam->depth > best->depth)) best = cam;
    });
    return best ? cameraView(*best, window) : designFit(window);
}

}  // namespace engine
