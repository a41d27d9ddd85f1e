#pragma once
// The tower's code lamps: lit once the ball is in the tower ("issBall" is 1),
// each time the view is shown.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class BombHint2 : public engine::Component {
public:
    engine::Ref<engine::Object> hint2;

    static void describe(engine::ClassInfo<BombHint2>& c);
    void becameActive() override;
};

}  // namespace hk
