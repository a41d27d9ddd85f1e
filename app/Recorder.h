#pragma once
// Writes, as a player plays in the window, the play script that replays the
// session: the first scene, then each tap by the path of the object tapped,
// with the game time waited before it. A press released over its area
// within half a second is a "tap"; a longer hold is "press", "wait" and
// "release"; a press dragged off its area ends in "release X Y". Where the
// object's path or the centre of its area would not find the same area
// again, the tap is written as "click X Y". The back key and the window's
// focus are written too. Every line is flushed as it is written.

#include <memory>
#include <ostream>
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
class Component;
}  // namespace engine

namespace hk {

class Recorder {
public:
    // Starts after the first scene's first frame, as a replay does.
    Recorder(std::ostream& out, engine::Engine& e, const std::string& startScene);

    // Each passes the input on to the engine and notes it.
    void press(engine::Vec2 at);
    void release(engine::Vec2 at);
    void backKey(bool down);
    void focus(bool gained);
    // The wait from the last input to now, so a replay ends at the same time.
    void finish();

private:
    void waitUntil(int frame);
    std::string point(engine::Vec2 p) const;

    std::ostream& out_;
    engine::Engine& engine_;
    int lastFrame_;
    int credit_;  // frames that the replay spends in commands themselves
    std::weak_ptr<engine::Component> pressed_;
    std::string pressedPath_;
    bool pathFinds_ = false;
    engine::Vec2 pressAt_{};
    int pressFrame_ = 0;
    bool backDown_ = false;
};

}  // namespace hk
