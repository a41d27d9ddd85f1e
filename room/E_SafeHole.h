#pragma once
// The spot of the safe where the Hammer knocks a hole ("isvHole" := 1, Hole
// shown) and the open hole then takes the IronBall ("issIronBall" := 1).
// Any other item, or none, does nothing at all. "isvHole" must exist before
// the spot is first shown; the scene creates it.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class E_SafeHole : public engine::Component {
public:
    engine::Ref<engine::Object> Hole;  // draws the open hole

    static void describe(engine::ClassInfo<E_SafeHole>& c);
    void becameActive() override;
    void onTap() override;
};

}  // namespace hk
