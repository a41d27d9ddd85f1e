#pragma once
// A selector frame for the sword: frame2 once "issSword" is 1, else frame1.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class S_frameSelector : public engine::Component {
public:
    engine::Ref<engine::Object> frame1, frame2;

    static void describe(engine::ClassInfo<S_frameSelector>& c);
    void becameActive() override;
};

}  // namespace hk
