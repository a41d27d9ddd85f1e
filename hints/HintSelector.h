#pragma once
// Scene data only: a page count. No behaviour.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class HintSelector : public engine::Component {
public:
    int32_t frameNum = 0;

    static void describe(engine::ClassInfo<HintSelector>& c);
};

}  // namespace hk
