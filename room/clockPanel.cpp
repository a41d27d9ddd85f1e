#include "room/clockPanel.h"

#include "engine/Describe.h"
#include "engine/Log.h"

namespace hk {

void clockPanel::describe(engine::ClassInfo<clockPanel>& c) {
    c.field("objs", &clockPanel::objs).required();
    c.operation("hideAll", &clockPanel::hideAll);
    c.operation("ButtonPress", &clockPanel::ButtonPress);
    c.validates(&clockPanel::validate);
}
HK_COMPONENT(clockPanel);

// An empty slot would stop hideAll halfway and leave two pictures shown.
void clockPanel::validate(clockPanel& p, engine::Diagnostics& d) {
    for (size_t i = 0; i < p.objs.size(); ++i)
        if (!p.objs[i])
            d.error(p.object().where(), p.object().name() + ": picture " + std::to_string(i) + " is not set");
}

void clockPanel::hideAll() {
    for (auto& o : objs) o->setActive(false);
}

void clockPanel::ButtonPress(int32_t no) {
    hideAll();
    // A number without a picture leaves the display empty.
    if (no < 0 || size_t(no) >= objs.size()) {
        engine::Log::error(object().path() + ": no picture " + std::to_string(no));
        return;
    }
    objs[no]->setActive(true);
}

}  // namespace hk
