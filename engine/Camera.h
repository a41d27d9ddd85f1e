#pragma once
// A camera: the part of the window it draws into (viewport, as fractions of
// the window), how much of the room it shows (orthographic size: half the
// visible height, in design units), its depth among cameras, and how it
// clears what lies beneath.

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Math.h"

namespace engine {

enum class ClearMode { SolidColor, DepthOnly, Nothing };

template <>
struct EnumNames<ClearMode> {
    static constexpr std::pair<const char*, ClearMode> values[] = {
        {"solid", ClearMode::SolidColor}, {"depth", ClearMode::DepthOnly}, {"nothing", ClearMode::Nothing}};
};

// The viewport's origin is the window's top-left corner, like the design
// space's. The camera's object position is the centre of its view.
class Camera : public Component {
public:
    Rect viewport{0, 0, 1, 1};
    float orthographicSize = 800;  // half the visible height in design pixels
    float depth = 0;
    Color background{0, 0, 0, 1};
    ClearMode clear = ClearMode::SolidColor;
    bool drawsObjects = true;  // a background camera draws nothing but its colour

    static void describe(ClassInfo<Camera>& c);

    // Setters mark the frame for drawing.
    void setViewport(const Rect& r);
    void setOrthographicSize(float s);
    void setDepth(float d);
    void setBackground(const Color& c);
    void setClear(ClearMode m);
    void setDrawsObjects(bool d);
};

}  // namespace engine
