#pragma once
// The information screen: links to the maker's home page and the partner
// site, and the switch between English and Japanese; its back button (and
// the back key) return to the title.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class GUIinfomation : public engine::Component {
public:
    engine::Ref<engine::Object> guiTitle;
    // Held for the scene; the buttons reach the screen by their tap messages.
    engine::Ref<engine::Object> buttonBack;
    engine::Ref<engine::Object> buttonMossgate;
    engine::Ref<engine::Object> buttonKestrel;
    engine::Ref<engine::Object> buttonLanguage;

    static void describe(engine::ClassInfo<GUIinfomation>& c);
    void update(float dt) override;
    // The back key comes as input.
    double idleFor() const override { return engine::kNotByTime; }

    void OnMossgateClick();
    void OnKestrelClick();
    void OnLanguageClick();
    void OnBackClick();
};

}  // namespace hk
