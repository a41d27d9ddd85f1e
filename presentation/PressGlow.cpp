#include "presentation/PressGlow.h"

#include "engine/Describe.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/RoomFeedback.h"

namespace hk {

void PressGlow::describe(engine::ClassInfo<PressGlow>& c) {
    c.field("mark", &PressGlow::mark).required();
    c.field("hold", &PressGlow::hold);
}
HK_COMPONENT(PressGlow);

void PressGlow::becameActive() { mark->setActive(false); }

void PressGlow::onTap() {
    // The tap that solves a panel may have left its frame already.
    if (!RoomFeedback::on() || !object().activeInScene()) return;
    stopRoutines();  // a quick second tap keeps the mark for its own hold
    mark->setActive(true);
    startRoutine(fade(), "fade");
}

engine::Routine PressGlow::fade() {
    co_await engine::wait(hold);
    mark->setActive(false);
}

}  // namespace hk
