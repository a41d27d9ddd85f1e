#pragma once
// Switches a room sprite's picture to its Japanese version on a Japanese
// device (UILocalizerImage does the same for the screens' images), and
// chooses again when the language is switched while playing.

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
    void languageChanged() override;

private:
    engine::Picture scenePicture_;  // for English
};

// At start: takes the object's sprite into `holder` and its picture into
// `scene`, then shows `japanese` on it when the device is Japanese.
void LocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder,
                     engine::Picture& scene);
// On a switch of the language: the Japanese picture or the scene's again.
void RelocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder,
                       const engine::Picture& scene);
// Refuses a picture localizer whose object has no sprite to switch.
void ValidatePictureHolder(engine::Component& self, engine::Diagnostics& d);

}  // namespace hk
