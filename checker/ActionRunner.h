#pragma once
// Does one action of the room checker in a running room, through the real
// engine: taps by hit testing, as a player's fingers would, then frames at
// the frame rate until what the taps started is over. An enlarged item
// view that opens is closed with its own button, as a player would close
// it before the next tap; an item left selected is tapped again. What it
// did is kept as play-script lines that do exactly the same, frame for
// frame, and every moment of it where a quit would restart elsewhere than
// its end (the store changed, and the room was still busy or more taps
// followed) is kept with the store as it stood then.

#include <optional>
#include <string>
#include <vector>

#include "checker/Action.h"
#include "checker/RoomView.h"
#include "checker/StoreContent.h"

namespace hk::check {

// A moment to quit at, within an action.
struct QuitMoment {
    std::vector<std::string> script;  // the action's lines up to it
    int taps = 0;
    std::string during;  // what still ran then ("" between two taps)
    std::string store;   // its bytes (StoreContent)
    RoomState::Hash storeHash{0, 0};
};

struct Outcome {
    int taps = 0;
    std::vector<std::string> script;  // play-script lines that do the same
    std::string blocked;              // why the action could not be done, if so
    bool restless = false;            // still busy after the longest wait
    std::vector<std::string> selected;  // items selected for it
    std::vector<QuitMoment> moments;
};

class ActionRunner {
public:
    ActionRunner(engine::Engine& e, std::string roomScene) : engine_(e), room_(std::move(roomScene)) {}

    // The action, then the selection undone and a running countdown held
    // full (its time left is not part of the state, and no way may run it
    // out by accident), all in its script.
    Outcome run(const Action& a, const std::string& item);
    // A fresh process that has just shown the room over its store: frames
    // until quiet, as the script line "restart" and what follows it.
    Outcome arrive();

    bool inRoom() const { return engine_.sceneName() == room_; }
    // The room as it runs in this process (while in the room scene).
    RoomView& view();

    static constexpr double kMaxSeconds = 30;  // the longest a step may keep the room busy

private:
    void act(const Action& a, const std::string& item, Outcome& out);
    void rest(Outcome& out);
    // Frames until quiet (at least one), closing an enlarged item view.
    void settle(Outcome& out);
    void frame(Outcome& out, int sixtieths = 1);
    void line(Outcome& out, std::string text);
    void flushWait(Outcome& out);
    void watchStore(Outcome& out);
    void finish(Outcome& out);
    void tapAt(engine::Vec2 p, const std::string& path, bool centre, Outcome& out);
    bool tapObject(engine::Object* o, Outcome& out);
    bool select(const std::string& item, Outcome& out);

    engine::Engine& engine_;
    std::string room_;
    std::optional<RoomView> view_;
    int waited_ = 0;  // sixtieths of a second run since the last script line
    uint64_t storeChanges_ = 0;
};

}  // namespace hk::check
