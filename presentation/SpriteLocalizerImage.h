#pragma once
// Switches a room sprite's picture to its Japanese version on a Japanese
// device (UILocalizerImage does the same for the screens' images).

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

namespace engine {
class Diagnostics;
class Sprite;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class SpriteLocalizerImage : public engine::Component {
public:
    engine::Picture spJapanese;
    engine::Ref<engine::Sprite> sr;

    static void describe(engine::ClassInfo<SpriteLocalizerImage>& c);
    void started() override;
};

// Shows `japanese` on the object's sprite when the device is Japanese.
void LocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder);
// Refuses a picture localizer whose object has no sprite to switch.
void ValidatePictureHolder(engine::Component& self, engine::Diagnostics& d);

}  // namespace hk
