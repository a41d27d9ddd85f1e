/*
 * Takes two items in turn at one spot, with the stored isvHole deciding which item a tap accepts
 * and whether Hole is drawn.
 */
#include "room/E_SafeHole.h"

#include "engine/Describe.h"
#include "engine/Object.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void E_SafeHole::describe(engine::ClassInfo<E_SafeHole>& c) { c.field("Hole", &E_SafeHole::Hole).required(); }
HK_COMPONENT(E_SafeHole);

void E_SafeHole::becameActive() { Hole->setActive(Settings::data.at("isvHole") == 1); }

void E_SafeHole::onTap() {
    // The flag is read before the hammer branch sets it, so the tap that opens the hole cannot
    // also drop the ball.
    if (Settings::data.at("isvHole") == 1) {
        if (!ItemManager::IsSelect("IronBall")) return;
        SoundManager::PlaySound("Fall");
        ItemManager::HideItem("IronBall");
        Settings::data.set("issIronBall", 1);
        Settings::Save();
        return;
    }
    if (!ItemManager::IsSelect("Hammer")) return;
    SoundManager::PlaySound("Slash");
    ItemManager::HideItem("Hammer");
    Settings::data.set("isvHole", 1);
    // becameActive drew the picture from the old flag, so it is switched here as well.
    Hole->setActive(true);
    Settings::Save();
}

}  // namespace hk
