#pragma once
// Switches a text label to its Japanese text and font size on a Japanese
// device; on any other language the scene's text stays. A switch of the
// language while playing chooses again, back to the scene's text for English.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class UILocalizerText : public engine::Component {
public:
    std::string textJapanese;
    int32_t fontSize_Ja = 0;
    engine::Ref<engine::Text> txt;

    static void describe(engine::ClassInfo<UILocalizerText>& c);
    void started() override;
    void languageChanged() override;

private:
    void apply();
    std::string sceneText_;  // what the scene gave the label, for English
    float sceneFontSize_ = 0;
};

}  // namespace hk
