#pragma once
// An item's name in both languages, on its record beside its ItemData: the
// words the enlarged view shows over its picture (ItemDetailName).

#include <string>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class ItemName : public engine::Component {
public:
    std::string en, ja;

    static void describe(engine::ClassInfo<ItemName>& c);
};

}  // namespace hk
