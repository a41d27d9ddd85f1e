#pragma once
// The knob box's row of marks: each turn of the block under way fills the
// next mark with its direction (the child "b0" for button 0, "b1" for button
// 1), so the player sees which turns the knob has taken. A wrong block keeps
// its marks until the knob is back at rest, then they empty; a solved one
// keeps them. Part of the room's feedback layer: with "room.feedback" off
// the marks stay empty.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class InputPanelTsumami;

class TurnMarks : public engine::Component {
public:
    engine::Ref<InputPanelTsumami> panel;
    std::vector<engine::Ref<engine::Object>> marks;

    static void describe(engine::ClassInfo<TurnMarks>& c);
    void becameActive() override;
    void update(float dt) override;
    // Its panel changes by the player's turns.
    double idleFor() const override { return engine::kNotByTime; }

private:
    void draw();
    std::vector<int32_t> shown_;
};

}  // namespace hk
