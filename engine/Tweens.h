#pragma once
// Tweens: turn an object about z to an angle (in scene space) over a time,
// the shorter way or in a given direction, with an easing; then optionally call an operation by name
// on a target object. A tween ends without its completion call when its
// object becomes inactive or is destroyed.

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Object;

enum class Ease { OutExpo, InOutBack, Linear };

// Which way a turn goes: the shorter way (a half turn goes counter-clockwise),
// or always counter-clockwise (angles growing) or clockwise (falling).
enum class Turn { Shorter, CounterClockwise, Clockwise };

float applyEase(Ease ease, float t);  // t in [0, 1]

struct RotateTo {
    float angle = 0;         // degrees, target rotation in scene space
    float seconds = 1;       // the facility's default time
    Ease ease = Ease::OutExpo;
    Ref<Object> onCompleteTarget;
    std::string onComplete;  // operation sent by name when the turn ends
    Turn turn = Turn::Shorter;
};

class Tweens {
public:
    void rotateTo(Object& obj, RotateTo spec);
    void step(float dt);
    void cancelFor(const Object* obj);
    void cancelAll() { tweens_.clear(); }
    bool running(const Object* obj) const;
    bool any() const { return !tweens_.empty(); }

private:
    struct Tween {
        Ref<Object> obj;
        const Object* raw;
        float from, delta, elapsed;
        RotateTo spec;
        bool finished = false;
    };
    std::vector<Tween> tweens_;
};

}  // namespace engine
