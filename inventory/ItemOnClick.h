#pragma once
// A slot of the bar: a tap tells the item manager which slot it was.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class ItemOnClick : public engine::Component {
public:
    int32_t idx = 0;
    static void describe(engine::ClassInfo<ItemOnClick>& c);
    void onTap() override;
};

}  // namespace hk
