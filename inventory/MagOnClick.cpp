/*
 * Hands the tap to ShowDetail, which does nothing without a selection.
 */
#include "inventory/MagOnClick.h"

#include "engine/Describe.h"
#include "inventory/ItemManager.h"

namespace hk {

HK_COMPONENT(MagOnClick);

void MagOnClick::onTap() { ItemManager::ShowDetail(); }

}  // namespace hk
