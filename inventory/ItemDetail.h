#pragma once
// The enlarged view of an item.

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class ItemDetail : public engine::Component {
public:
    engine::Ref<engine::Sprite> sr;

    static void describe(engine::ClassInfo<ItemDetail>& c);
    void SetSprite(const engine::Picture& sp, float scale);
    void OnCloseTapped();
};

}  // namespace hk
