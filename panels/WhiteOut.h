#pragma once
// The explosion's white-out: from "Go" it fades the screen to white in fixed
// steps (0.008 of opacity a step, full after 125), holds it, and on the
// 300th step tells its parent, the bomb, "BombEnd" and hides itself. While
// shown it takes every tap and does nothing with it.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class WhiteOut : public engine::Component {
public:
    float _alpha = 0;  // the opacity now
    int32_t cnt = 0;   // fixed steps since "Go"

    static void describe(engine::ClassInfo<WhiteOut>& c);
    static void validate(WhiteOut& w, engine::Diagnostics& d);
    void fixedStep() override;
    void onTap() override;

    void Go();
    void SetAlpha(float a);  // white, at opacity a
};

}  // namespace hk
