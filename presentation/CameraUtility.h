#pragma once
// Sets a fixed letterbox or pillarbox viewport of the design's shape on a
// list of cameras, once when created, then takes itself off its object.

#include <cstdint>
#include <vector>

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

class CameraUtility : public engine::Component {
public:
    int32_t fixWidth = 512;
    int32_t fixHeight = 612;
    bool portrait = false;  // swap width and height
    std::vector<engine::Ref<engine::Camera>> fixedCamera;
    // Screen pixels per design unit, from the last calc_aspect of a
    // CameraUtility; -1 until then.
    static float resolutionScale;

    static void describe(engine::ClassInfo<CameraUtility>& c);
    static void resetStatics();
    static void validate(CameraUtility& u, engine::Diagnostics& d);
    void created() override;

    // The largest centred viewport (fractions of the screen) of the shape
    // width : height, and in res_scale the screen pixels per design unit.
    static engine::Rect calc_aspect(float width, float height, float& res_scale);
};

}  // namespace hk
