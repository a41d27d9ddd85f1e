/*
 * Holds the picture switching that both image localizers share, as free functions working on
 * references to the caller's own fields. The start must come first: it fills in the sprite and the
 * scene's picture, which a later language switch relies on.
 */
#include "presentation/SpriteLocalizerImage.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace hk {

void SpriteLocalizerImage::describe(engine::ClassInfo<SpriteLocalizerImage>& c) {
    c.field("spJapanese", &SpriteLocalizerImage::spJapanese);
    c.validates([](SpriteLocalizerImage& l, engine::Diagnostics& d) { ValidatePictureHolder(l, d); });
}
HK_COMPONENT(SpriteLocalizerImage);

void LocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder,
                     engine::Picture& scene) {
    engine::Sprite* s = self.object().get<engine::Sprite>();
    holder = s ? s->ref<engine::Sprite>() : engine::Ref<engine::Sprite>();
    // Saved before the Japanese picture can replace it, since the sprite would then no longer hold
    // the scene's picture. The sprite must exist here, which ValidatePictureHolder checks.
    scene = holder->picture;
    if (self.engine().platform().isJapanese() && !japanese.empty()) holder->setPicture(japanese);
}

// Before the start the holder is still empty and must not be used. Without a Japanese picture the
// sprite was never changed, so there is nothing to put back.
void RelocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder,
                       const engine::Picture& scene) {
    // One that has not started chooses when it starts.
    if (!self.hasStarted() || japanese.empty()) return;
    holder->setPicture(self.engine().platform().isJapanese() ? japanese : scene);
}

// Without one, only a Japanese device would find out, and only by an error.
void ValidatePictureHolder(engine::Component& self, engine::Diagnostics& d) {
    if (!self.object().get<engine::Sprite>())
        d.error(self.object().where(), self.object().name() + ": " + self.componentClass().name +
                                           " needs a Sprite on the same object");
}

void SpriteLocalizerImage::started() { LocalizePicture(*this, spJapanese, sr, scenePicture_); }

void SpriteLocalizerImage::languageChanged() { RelocalizePicture(*this, spJapanese, sr, scenePicture_); }

}  // namespace hk
