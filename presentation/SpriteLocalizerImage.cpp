#include "presentation/SpriteLocalizerImage.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace hk {

void SpriteLocalizerImage::describe(engine::ClassInfo<SpriteLocalizerImage>& c) {
    c.field("spJapanese", &SpriteLocalizerImage::spJapanese);
}
HK_COMPONENT(SpriteLocalizerImage);

void LocalizePicture(engine::Component& self, const engine::Picture& japanese, engine::Ref<engine::Sprite>& holder) {
    engine::Sprite* s = self.object().get<engine::Sprite>();
    holder = s ? s->ref<engine::Sprite>() : engine::Ref<engine::Sprite>();
    if (self.engine().platform().isJapanese() && !japanese.empty()) holder->setPicture(japanese);
}

void SpriteLocalizerImage::started() { LocalizePicture(*this, spJapanese, sr); }

}  // namespace hk
