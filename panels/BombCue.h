#pragma once
// Words for the bomb, which otherwise acts out of sight: when its countdown
// starts, when a minute is left, and after it has gone off (a wrong STOP or
// the time run out) and the white-out has faded, what that did. It watches
// the bomb's countdown and white-out. Part of the room's feedback layer:
// with "room.feedback" off it says nothing.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class BombTimer;
class RefusalCaption;

class BombCue : public engine::Component {
public:
    engine::Ref<BombTimer> timer;
    engine::Ref<RefusalCaption> caption;
    std::string startEn, startJa;    // the countdown has started
    std::string minuteEn, minuteJa;  // one minute left
    std::string blastEn, blastJa;    // after the blast
    float hold = 4.0f;               // seconds each caption stays before it fades

    static void describe(engine::ClassInfo<BombCue>& c);
    void update(float dt) override;
    double idleFor() const override;

private:
    void say(const std::string& en, const std::string& ja);
    bool wasRunning_ = false;
    bool warned_ = false;
    bool blast_ = false;  // the white-out is under way
};

}  // namespace hk
