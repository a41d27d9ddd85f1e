#pragma once
// How design space meets the window: a view maps design points into a
// rectangle of window pixels (a camera's viewport) and back. Drawing and
// input share these mappings, so a tap lands where the picture shows it.

#include "engine/Math.h"

namespace engine {

class Camera;
class Scene;

struct View {
    Rect viewport;       // window pixels
    Vec2 centre;         // the design point drawn at the viewport's centre
    float scale = 1;     // window pixels per design unit

    Vec2 toWindow(Vec2 p) const {
        return {viewport.x + viewport.w / 2 + (p.x - centre.x) * scale,
                viewport.y + viewport.h / 2 + (p.y - centre.y) * scale};
    }
    Vec2 toDesign(Vec2 q) const {
        return {centre.x + (q.x - viewport.x - viewport.w / 2) / scale,
                centre.y + (q.y - viewport.y - viewport.h / 2) / scale};
    }
    friend bool operator==(const View&, const View&) = default;
};

// The whole 900 x 1600 design, as large as fits, centred, with bars where
// the window's shape differs. The view of a scene without cameras.
View designFit(Vec2 window);

// What a camera shows: its viewport (fractions of the window, from the
// top-left), centred on its object, 2 x orthographicSize design units high.
View cameraView(const Camera& camera, Vec2 window);

// The camera the player looks through: of the active cameras that draw
// objects, the one with the highest depth (the first in the tree among
// equals); without one, the design fit. Input and the overlay use it.
View mainView(Scene& scene, Vec2 window);

}  // namespace engine
