/*
 * Puts an action into words for people and carries it through a Message; write and read must keep
 * the same fields in the same order.
 */
#include "checker/Action.h"

namespace hk::check {

std::string Action::label() const {
    switch (kind) {
        case ActionKind::Tap: return "tap " + target;
        case ActionKind::PanelAnswer: return "enter the answer of " + target;
        case ActionKind::PanelWrong: return "enter a wrong answer on " + target;
        case ActionKind::PanelOpen: return "open the solved " + target;
        case ActionKind::Restart: return "quit and continue";
        case ActionKind::Timeout: return "wait for the bomb's countdown to run out";
    }
    // Each listed kind returns above, so this is left for a number that names none of them.
    return "?";
}

void Action::write(Message& m) const {
    m.u32(uint32_t(kind)).text(target).f32(at.x).f32(at.y).u32(explosion ? 1 : 0);
}

Action Action::read(Message& m) {
    Action a;
    a.kind = ActionKind(m.u32());
    a.target = m.text();
    a.at.x = m.f32();
    a.at.y = m.f32();
    a.explosion = m.u32() != 0;
    return a;
}

}  // namespace hk::check
