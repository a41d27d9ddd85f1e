/*
 * Plays a cue once per showing of its object, when a set of flags is found to hold. Activation
 * records whether they hold already, and the frame update looks for the change from not holding to
 * holding. Both paths end in one routine that runs the effects in order.
 */
#include "presentation/StepCue.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SoundSource.h"
#include "frames/FrameMove.h"
#include "presentation/RefusalCaption.h"
#include "presentation/RoomFeedback.h"
#include "presentation/SoundManager.h"
#include "state/FlagMap.h"

namespace hk {

void StepCue::describe(engine::ClassInfo<StepCue>& c) {
    c.field("requirement", &StepCue::requirement);
    c.field("onArrival", &StepCue::onArrival);
    c.field("delay", &StepCue::delay);
    c.field("show", &StepCue::show);
    c.field("sound", &StepCue::sound);
    c.field("caption", &StepCue::caption);
    c.field("textEn", &StepCue::textEn);
    c.field("textJa", &StepCue::textJa);
    c.field("hold", &StepCue::hold);
    c.field("nextFrame", &StepCue::nextFrame);
    c.field("leave", &StepCue::leave);
    // Without this check the words would be lost silently, since follow() skips them when caption
    // is unset.
    c.validates([](StepCue& s, engine::Diagnostics& d) {
        if ((!s.textEn.empty() || !s.textJa.empty()) && !s.caption)
            d.error(s.object().where(), s.object().name() + ": a StepCue with words needs its caption");
    });
}
HK_COMPONENT(StepCue);

void StepCue::created() { DefaultToParent(*this, leave); }

void StepCue::becameActive() {
    // Flags that already hold here make update() return at once, so without onArrival an old step
    // stays silent.
    held_ = holds();
    if (onArrival && held_) fire();
}

// Watched every frame while shown: the flags are written by other
// components, in taps and routines of their own.
void StepCue::update(float) {
    if (onArrival || held_ || !holds()) return;
    // Set before firing and not cleared until the next activation; otherwise every later frame
    // would start another routine.
    held_ = true;
    fire();
}

bool StepCue::holds() {
    if (broken_) return false;
    try {
        return clsRequirement::AllHold(requirement);
    } catch (const KeyNotFound& e) {
        // Never reset, so the cue stays silent even when shown again.
        broken_ = true;
        engine::Log::error(object().path() + ": " + e.what());
        return false;
    }
}

void StepCue::fire() {
    if (RoomFeedback::on()) startRoutine(follow(), "follow");
}

engine::Routine StepCue::follow() {
    if (delay > 0) co_await engine::wait(delay);
    if (show) show->setActive(true);
    SoundManager::PlaySound(sound);
    // The words come with the view they belong to: after the move.
    RefusalCaption* words = caption && (!textEn.empty() || !textJa.empty()) ? caption.get() : nullptr;
    if (nextFrame) MoveFrame(leave, nextFrame);
    if (words) words->Say(textEn, textJa, hold);
}

}  // namespace hk
