/*
 * Passes the start and each language switch to the picture functions shared with
 * SpriteLocalizerImage, and itself only keeps the state they work on: the pictures and the sprite.
 */
#include "presentation/UILocalizerImage.h"

#include "engine/Describe.h"

namespace hk {

void UILocalizerImage::describe(engine::ClassInfo<UILocalizerImage>& c) {
    c.field("spJapanese", &UILocalizerImage::spJapanese);
    c.validates([](UILocalizerImage& l, engine::Diagnostics& d) { ValidatePictureHolder(l, d); });
}
HK_COMPONENT(UILocalizerImage);

void UILocalizerImage::started() { LocalizePicture(*this, spJapanese, sp, scenePicture_); }

void UILocalizerImage::languageChanged() { RelocalizePicture(*this, spJapanese, sp, scenePicture_); }

}  // namespace hk
