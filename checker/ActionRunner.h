#pragma once
// Does one action of the room checker in a running room, through the real
// engine: taps by hit testing, as a player's fingers would, then frames on
// the fixed clock until what the taps started is over. An enlarged item
// view that opens is closed with its own button, as a player would close
// it before the next tap. What it did is kept as play-script lines.

#include <optional>
#include <string>
#include <vector>

#include "checker/Action.h"
#include "checker/RoomView.h"

namespace hk::check {

struct Outcome {
    int taps = 0;
    std::vector<std::string> script;  // play-script lines that do the same
    std::string blocked;              // why the action could not be done, if so
    bool restless = false;            // still busy after the longest wait
};

class ActionRunner {
public:
    ActionRunner(engine::Engine& e, std::string roomScene) : engine_(e), room_(std::move(roomScene)) {}

    Outcome run(const Action& a, const std::string& item);
    // Frames until quiet (at least one), closing an enlarged item view.
    void settle(Outcome& out);
    // Between actions: taps the selected slot again, so that nothing is
    // selected, and holds a running countdown full (its time left is not
    // part of the state, and no path may run it out by accident).
    void rest();

    bool inRoom() const { return engine_.sceneName() == room_; }
    // The room as it runs in this process (while in the room scene).
    RoomView& view();

    static constexpr double kMaxSeconds = 30;  // the longest a step may keep the room busy

private:
    void tapAt(engine::Vec2 p, const std::string& path, bool centre, Outcome& out);
    bool tapObject(engine::Object* o, Outcome& out);
    bool select(const std::string& item, Outcome& out);
    void wait(double seconds, Outcome& out);

    engine::Engine& engine_;
    std::string room_;
    std::optional<RoomView> view_;
};

}  // namespace hk::check
