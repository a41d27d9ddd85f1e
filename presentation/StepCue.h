#pragma once
// A finished step shown where the player is: when the flags of `requirement`
// come to hold while its object is shown (a third piece set, a key turned, a
// lock solved), or at once when the object is shown with them holding
// (`onArrival`), it waits `delay` seconds, then shows `show`, plays `sound`,
// says its caption and moves from `leave` (its parent unless set) to
// `nextFrame`, each where set. Part of the room's feedback layer: with
// "room.feedback" off it does nothing, and the room's own components are
// left to answer as they do.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace engine {
class Object;
class Routine;
class SoundSource;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class RefusalCaption;

class StepCue : public engine::Component {
public:
    RequirementList requirement;
    bool onArrival = false;
    float delay = 0.5f;
    engine::Ref<engine::Object> show;
    engine::Ref<engine::SoundSource> sound;
    engine::Ref<RefusalCaption> caption;
    std::string textEn, textJa;
    float hold = 2.5f;  // seconds the caption stays before it fades
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::Object> leave;

    static void describe(engine::ClassInfo<StepCue>& c);
    void created() override;
    void becameActive() override;
    void update(float dt) override;
    // The flags it waits for change by the player's steps.
    double idleFor() const override { return engine::kNotByTime; }

private:
    bool holds();
    void fire();
    engine::Routine follow();

    bool held_ = false;
    bool broken_ = false;  // a flag of the list is missing: logged once, then quiet
};

}  // namespace hk
