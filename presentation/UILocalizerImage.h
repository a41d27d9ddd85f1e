#pragma once
// Switches an on-screen image to its Japanese version on a Japanese device,
// and chooses again when the language is switched while playing.

#include "presentation/SpriteLocalizerImage.h"

namespace hk {

class UILocalizerImage : public engine::Component {
public:
    engine::Picture spJapanese;
    engine::Ref<engine::Sprite> sp;

    static void describe(engine::ClassInfo<UILocalizerImage>& c);
    void started() override;
    void languageChanged() override;

private:
    engine::Picture scenePicture_;  // for English
};

}  // namespace hk
