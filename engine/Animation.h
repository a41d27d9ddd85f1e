#pragma once
// A timeline on an object: at keyed times it calls an operation by name on
// its own object (with an integer, a text or no argument), or sets a pose
// of the object (its local rotation or position, held until the next key).
// It starts over each time its object becomes active.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Math.h"

namespace engine {

struct AnimationEvent {
    static constexpr const char* kRecordName = "AnimationEvent";
    float time = 0;
    std::string call;
    std::optional<int32_t> integer;
    std::optional<std::string> text;
    std::optional<float> rotation;  // degrees, the object's local rotation
    std::optional<Vec2> position;   // the object's local position
    static void describe(RecordInfo<AnimationEvent>& r) {
        r.field("time", &AnimationEvent::time);
        r.field("call", &AnimationEvent::call);
        r.field("integer", &AnimationEvent::integer);
        r.field("text", &AnimationEvent::text);
        r.field("rotation", &AnimationEvent::rotation);
        r.field("position", &AnimationEvent::position);
    }
};

class Animation : public Component {
public:
    std::vector<AnimationEvent> events;
    bool loop = false;
    float length = 0;  // a looping timeline's period; 0: the last event's time

    static void describe(ClassInfo<Animation>& c);
    static void validate(Animation& a, Diagnostics& d);
    void becameActive() override;
    void update(float dt) override;
    double idleFor() const override;

private:
    float t_ = 0;
    bool first_ = true;
};

}  // namespace engine
