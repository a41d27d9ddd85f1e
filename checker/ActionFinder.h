#pragma once
// The actions the room checker tries in a state: a tap on every hotspot of
// the room that hit testing reaches (a panel's own buttons excepted: the
// panel's entries stand for them), for each panel in view the entry of its
// answer and one wrong entry (or, once solved, the tap that opens it),
// waiting out a running countdown, and quitting and continuing.

#include <vector>

#include "checker/Action.h"

namespace engine {
class Object;
}

namespace hk::check {

class RoomView;

class ActionFinder {
public:
    static std::vector<Action> find(const RoomView& view);
    // The object is one of a panel's buttons.
    static bool isPanelButton(const engine::Object& o);
};

}  // namespace hk::check
