#pragma once
// The ending: a white screen while the clear-number service is asked for the
// player's place among those who have escaped, then the ending screen with
// that number (ShowGUI, called by the scene). Its buttons share the result,
// open the store's pages and return to the title.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Object;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class edManager : public engine::Component {
public:
    engine::Ref<engine::Object> guiEd;
    engine::Ref<engine::Object> guiWhite;
    engine::Ref<engine::Text> txtNo;
    std::unique_ptr<engine::HttpRequest> www;
    int32_t no = -1;  // -1: no number received
    engine::Ref<engine::Object> nowloading;

    static void describe(engine::ClassInfo<edManager>& c);
    void started() override;
    void update(float dt) override;
    // The back key comes as input.
    double idleFor() const override { return engine::kNotByTime; }
    void becameInactive() override;
    // The number's sentence follows a switch of the language while playing.
    void languageChanged() override;

    engine::Routine GetNo();
    void ShowGUI();
    void OnMoreAppClick();
    void OnReviewClick();
    void OnShareClick();
    void OnLineClick();
    void OnTwitterClick();
    void OnFacebookClick();
    void OnBackToTitleClick();

private:
    void showNumber();
};

}  // namespace hk
