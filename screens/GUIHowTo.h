#pragma once
// The how-to screen: in START mode its start button wipes the saved game and
// loads the room; its back button (and the back key) return to the title.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class GUIHowTo : public engine::Component {
public:
    engine::Ref<engine::Object> guiTitle;
    engine::Ref<engine::Object> buttonStart;
    engine::Ref<engine::Object> buttonBack;
    engine::Ref<engine::Object> nowloading;

    static void describe(engine::ClassInfo<GUIHowTo>& c);
    void update(float dt) override;
    // The back key comes as input.
    double idleFor() const override { return engine::kNotByTime; }

    void Show(const std::string& mode);  // "START" or "BACK"
    void OnStartClick();
    void OnBackClick();
};

}  // namespace hk
