#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/Messages.h"
#include "engine/Object.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutBack: {
            // Penner's easeInOutBack, overshoot 1.70158.
            const float s = 1.70158f * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    return t;
}

void Tweens::rotateTo(Object& obj, RotateTo spec) {
    // A new turn of the same object replaces the old one, which never completes.
    cancelFor(&obj);
    float from = obj.worldRotation();
    float delta = normalizeDegrees(spec.angle - from);  // counter-clockwise, in [0, 360)
    if (spec.turn == Turn::Clockwise ? delta > 0.0f : spec.turn == Turn::Shorter && delta > 180.0f)
        delta -= 360.0f;
    tweens_.push_back({obj.ref(), &obj, from, delta, 0.0f, std::move(spec)});
}

void Tweens::step(float dt) {
    // Completion calls may start new tweens; walk a copy of the current set.
    std::vector<Tween> now;
    now.swap(tweens_);
    std::vector<Tween> done;
    for (auto& t : now) {
        Object* obj = t.obj.get();
        if (!obj || !obj->activeInScene()) continue;  // ended with its object
        t.elapsed += dt;
        float p = t.spec.seconds <= 0 ? 1.0f : std::min(1.0f, t.elapsed / t.spec.seconds);
        obj->setWorldRotation(t.from + t.delta * applyEase(t.spec.ease, p));
        if (p >= 1.0f) {
            obj->setWorldRotation(t.spec.angle);
            done.push_back(std::move(t));
        } else {
            tweens_.push_back(std::move(t));
        }
    }
    // Tweens added while stepping (none yet) were pushed onto tweens_ too.
    for (auto& t : done) {
        if (t.spec.onComplete.empty()) continue;
        if (Object* target = t.spec.onCompleteTarget.get())
            send(*target, t.spec.onComplete);
    }
}

void Tweens::cancelFor(const Object* obj) {
    std::erase_if(tweens_, [obj](const Tween& t) { return t.raw == obj; });
}

bool Tweens::running(const Object* obj) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [obj](const Tween& t) { return t.raw == obj; });
}

}  // namespace engine
