#pragma once
// Scene data only: a reference to the hint pages' parent. No behaviour.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class HintCheck : public engine::Component {
public:
    engine::Ref<engine::Object> Hints;

    static void describe(engine::ClassInfo<HintCheck>& c);
};

}  // namespace hk
