#pragma once
// One item of the game's catalogue, on a child of the item manager's
// "Items" object; the child's name is the item name.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class ItemData : public engine::Component {
public:
    std::string itemName;
    engine::Picture sprite;
    int32_t idx = 0;  // the slot it always occupies
    engine::Picture sprite_en;
    engine::Picture sprite_ja;
    float detailScale = 1.0f;

    static void describe(engine::ClassInfo<ItemData>& c);
    void started() override;
    // The language switched while playing: the held item's slot and its
    // enlarged view show the other picture too.
    void languageChanged() override;
    // Takes the picture of the device language when both are set.
    void chooseLanguagePicture();
};

}  // namespace hk
