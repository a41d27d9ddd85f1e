/*
 * Reads the flag only on activation, so a ball placed while the view is open shows at the next
 * one.
 */
#include "panels/BombHint2.h"

#include "engine/Describe.h"
#include "engine/Object.h"
#include "state/Settings.h"

namespace hk {

void BombHint2::describe(engine::ClassInfo<BombHint2>& c) { c.field("hint2", &BombHint2::hint2).required(); }
HK_COMPONENT(BombHint2);

void BombHint2::becameActive() { hint2->setActive(Settings::data.at("issBall") == 1); }

}  // namespace hk
