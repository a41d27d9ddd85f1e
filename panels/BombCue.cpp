/*
 * Polls the bomb on each update and turns changes in its state into captions. Three flags remember
 * what earlier updates saw, so a caption comes once per change and not once per frame. Every
 * caption goes through say, which drops it while feedback is off.
 */
#include "panels/BombCue.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/Object.h"
#include "panels/BombTimer.h"
#include "presentation/RefusalCaption.h"
#include "presentation/RoomFeedback.h"

namespace hk {

void BombCue::describe(engine::ClassInfo<BombCue>& c) {
    c.field("timer", &BombCue::timer).required();
    c.field("caption", &BombCue::caption).required();
    c.field("startEn", &BombCue::startEn);
    c.field("startJa", &BombCue::startJa);
    c.field("minuteEn", &BombCue::minuteEn);
    c.field("minuteJa", &BombCue::minuteJa);
    c.field("blastEn", &BombCue::blastEn);
    c.field("blastJa", &BombCue::blastJa);
    c.field("hold", &BombCue::hold);
}
HK_COMPONENT(BombCue);

void BombCue::update(float) {
    const BombTimer& t = *timer;
    bool running = !t.paused;
    if (running && !wasRunning_) {
        warned_ = false;
        say(startEn, startJa);
    }
    // Stands after the start block, which clears warned_, so each new run can warn once; 60.4
    // stays silent, 59.9 speaks.
    if (running && !warned_ && t.timer <= 60) {
        warned_ = true;
        say(minuteEn, minuteJa);
    }
    wasRunning_ = running;
    bool whiteOut = t.objWhiteOut && t.objWhiteOut->activeInScene();
    if (whiteOut) blast_ = true;
    else if (blast_) {
        blast_ = false;
        say(blastEn, blastJa);
    }
}

// Its one word by time alone: a minute left on the running countdown.
double BombCue::idleFor() const {
    const BombTimer* t = timer.get();
    if (!t || t->paused || warned_) return engine::kNotByTime;
    // With 75.5 left this gives 15.5; at 60 or less it gives 0 until update sets warned_.
    return std::max(double(t->timer) - 60, 0.0);
}

void BombCue::say(const std::string& en, const std::string& ja) {
    if (RoomFeedback::on() && (!en.empty() || !ja.empty())) caption->Say(en, ja, hold);
}

}  // namespace hk
