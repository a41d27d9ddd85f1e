#pragma once
// The bomb's countdown: twenty minutes (and a second, so 20:00 shows for the
// first second) from the first look at the unsolved bomb panel. Defusing
// stops it; a wrong stop or the end of the time sets the bomb off: the
// enlarged item view and the hint close, the screen fades to white, and
// after the fade the player stands in the bomb-door frame with the
// countdown stopped, to start again from the top on the next look.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Diagnostics;
class Object;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class BombTimer : public engine::Component {
public:
    float startTime = 1201;
    float timer = 0;      // seconds left
    bool paused = true;   // while set, the countdown does not run
    engine::Ref<engine::Text> tmesh;               // the countdown display
    engine::Ref<engine::Object> objWhiteOut;       // a child of the bomb object
    engine::Ref<engine::Object> objHintManager;
    engine::Ref<engine::Object> objFrameManager;   // groups, then frames
    engine::Ref<engine::Object> frameBombDoor;     // shown after an explosion

    static void describe(engine::ClassInfo<BombTimer>& c);
    static void validate(BombTimer& t, engine::Diagnostics& d);
    void started() override { reset(); }
    void update(float dt) override;
    double idleFor() const override;

    void Clear() { StopTimer(); }
    void Bomb();
    void BombEnd();
    void reset();
    void StartTimer();
    void StopTimer();
};

}  // namespace hk
