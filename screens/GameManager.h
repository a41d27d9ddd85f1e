#pragma once
// The room's controller: it shows the room's controls, switches the
// foreground interstitial on, leaves for the title on the back key, and
// loads the ending when the room's last step calls it.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class GameManager : public engine::Component {
public:
    engine::Ref<engine::Object> guiCommon;
    engine::Ref<engine::Object> nowloading;

    static void describe(engine::ClassInfo<GameManager>& c);
    void started() override;
    void update(float dt) override;
    // The back key comes as input.
    double idleFor() const override { return engine::kNotByTime; }
    void BackToTitle();
    void GoToEd();
};

}  // namespace hk
