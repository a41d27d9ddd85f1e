/*
 * Passes a tap up to the parent as a message that carries the screw's own object, and checks
 * beforehand that a manager is there to act on it.
 */
#include "room/Screw.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "room/ScrewManager.h"

namespace hk {

void Screw::describe(engine::ClassInfo<Screw>& c) { c.validates(&Screw::validate); }
HK_COMPONENT(Screw);

// A screw that its parent's manager does not list could not be taken out.
void Screw::validate(Screw& s, engine::Diagnostics& d) {
    engine::Object* parent = s.object().parent();
    auto* manager = parent ? parent->get<ScrewManager>() : nullptr;
    // Catches a screw without a parent as well as a parent without a ScrewManager; the return
    // keeps the search below from using a null manager.
    if (!manager) {
        d.error(s.object().where(), s.object().name() + ": a screw stands under its ScrewManager");
        return;
    }
    if (std::find(manager->screws.begin(), manager->screws.end(), &s.object()) == manager->screws.end())
        d.error(s.object().where(), s.object().name() + ": its ScrewManager does not list this screw");
}

void Screw::onTap() { engine::send(parentObject(), "OnScrewTapped", object().ref()); }

}  // namespace hk
