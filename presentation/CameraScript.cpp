/*
 * Rescales the orthographic size of the object's camera once, by the screen's height-to-width
 * ratio over that of the base screen. It multiplies the size already there, so a second run would
 * scale it again.
 */
#include "presentation/CameraScript.h"

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

void CameraScript::describe(engine::ClassInfo<CameraScript>& c) { c.validates(&CameraScript::validate); }
HK_COMPONENT(CameraScript);

void CameraScript::validate(CameraScript& s, engine::Diagnostics& d) {
    if (!s.object().get<engine::Camera>())
        d.error(s.object().where(), s.object().name() + ": CameraScript needs a Camera on the same object");
}

void CameraScript::created() {
    engine::Camera& camera = *object().get<engine::Camera>();
    engine::Vec2 screen = engine().platform().screenSize;
    float H = screen.y, W = screen.x;
    const float base = float(BaseScreenHeight) / float(BaseScreenWidth);
    engine::Log::info(fmt::format("base:{} now:{}", base, H / W));
    // On a 1080 x 2400 screen the ratio is 2.222 against a base of 1.778, so a size of 5 becomes
    // 6.25.
    camera.setOrthographicSize(H / W * camera.orthographicSize / base);
}

}  // namespace hk
