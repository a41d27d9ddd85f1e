#pragma once
// The title screen: NEW GAME or CONTINUE (arrows switch between them when a
// game is saved), the how-to and information screens, the maker's apps and
// the share sheet. The back key quits.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class GUITitle : public engine::Component {
public:
    engine::Ref<engine::Object> guiHowTo;
    engine::Ref<engine::Object> guiInfomation;
    engine::Ref<engine::Object> buttonNEWGAME;
    engine::Ref<engine::Object> buttonCONTINUE;
    engine::Ref<engine::Object> buttonArrowL, buttonArrowR;
    engine::Ref<engine::Object> nowloading;
    bool isSaved = false;

    static void describe(engine::ClassInfo<GUITitle>& c);
    void started() override;
    void update(float dt) override;
    // The back key comes as input.
    double idleFor() const override { return engine::kNotByTime; }

    void OnNewGameClick();
    void OnContinueClick();
    void OnArrowLRClick();
    void OnHowToClick();
    void OnInfomationClick();
    void OnMoreAppClick();
    void OnShareClick();
    void OnLineClick();
    void OnTwitterClick();
    void OnFacebookClick();
    void ShowNewGame();
    void ShowContinue();
};

}  // namespace hk
