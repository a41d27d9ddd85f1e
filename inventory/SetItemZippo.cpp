/*
 * Checks the three flags only after Use has set this target's own, so the last piece counts
 * itself; with one flag still 0, KeyOpen stays silent.
 */
#include "inventory/SetItemZippo.h"

#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void SetItemZippo::describe(engine::ClassInfo<SetItemZippo>& c) {
    describeTarget(c, {"soundSet", "spSet!"});
    c.validates(&validateHotspot<SetItemZippo>);
}
HK_COMPONENT(SetItemZippo);

void SetItemZippo::onTap() {
    if (!Waiting()) return;
    Use();
    auto& f = Settings::data;
    if (f.at("issPiece1") == 1 && f.at("issPiece2") == 1 && f.at("issPiece3") == 1) SoundManager::PlaySound("KeyOpen");
}

}  // namespace hk
