#pragma once
// Widens or narrows the camera on its object to the screen's height-to-width
// ratio, once when created: the visible width stays the width that the
// scene's orthographic size shows on a 9:16 screen.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class CameraScript : public engine::Component {
public:
    static constexpr float PixelToUnits = 100.0f;
    static constexpr int BaseScreenWidth = 900;
    static constexpr int BaseScreenHeight = 1600;

    static void describe(engine::ClassInfo<CameraScript>& c);
    static void validate(CameraScript& s, engine::Diagnostics& d);
    void created() override;
};

}  // namespace hk
