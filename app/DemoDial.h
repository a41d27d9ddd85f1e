#pragma once
// The demo scene's dial: its on-screen button ("Spin", default message
// OnSpinClick to this object) turns the dial a quarter turn clockwise with a
// tween, plays "Button" and logs the angle when the turn ends. It shows
// drawing during a tween and a still picture after it.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class DemoDial : public engine::Component {
public:
    engine::Ref<engine::Object> dial;
    int32_t step = 90;  // degrees clockwise per turn

    static void describe(engine::ClassInfo<DemoDial>& c);
    void OnSpinClick();
    void DialStopped();

private:
    int32_t angle_ = 0;  // counter-clockwise, as the engine counts
};

}  // namespace hk
