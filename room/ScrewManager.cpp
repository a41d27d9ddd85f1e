#include "room/ScrewManager.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "room/Screw.h"
#include "state/Settings.h"

namespace hk {

void ScrewManager::describe(engine::ClassInfo<ScrewManager>& c) {
    c.field("_name", &ScrewManager::_name).required();
    c.field("driver", &ScrewManager::driver).required();
    c.field("screws", &ScrewManager::screws).required();
    c.field("isDriverHide", &ScrewManager::isDriverHide);
    c.operation("OnScrewTapped", &ScrewManager::OnScrewTapped);
    c.operation("SetActiveScrews", &ScrewManager::SetActiveScrews);
    c.validates(&ScrewManager::validate);
}
HK_COMPONENT(ScrewManager);

// Each screw tells its parent when it is tapped, so every entry is a child
// of the manager's object with a Screw; an entry listed twice would come
// back after a restart.
void ScrewManager::validate(ScrewManager& m, engine::Diagnostics& d) {
    const std::string who = m.object().name() + ": screw ";
    for (size_t i = 0; i < m.screws.size(); ++i) {
        engine::Object* s = m.screws[i].get();
        std::string at = who + std::to_string(i);
        if (!s) d.error(m.object().where(), at + " is not set");
        else if (s->parent() != &m.object()) d.error(m.object().where(), at + " is not a child of " + m.object().name());
        else if (!s->get<Screw>()) d.error(s->where(), at + " has no Screw");
        else if (std::find(m.screws.begin(), m.screws.begin() + i, m.screws[i]) != m.screws.begin() + i)
            d.error(m.object().where(), at + " is listed twice");
    }
}

void ScrewManager::started() {
    key = "isv" + _name;
    SetActiveScrews();
}

void ScrewManager::SetActiveScrews() {
    for (size_t i = 0; i < screws.size(); ++i) screws[i]->setActive(Settings::data.at(key + std::to_string(i)) != 0);
}

void ScrewManager::OnScrewTapped(engine::Ref<engine::Object> screw) {
    if (!ItemManager::IsSelect(driver->name())) return;
    // A screw not in the list is logged and changes nothing: no sound, no
    // flag (screw 0 is still in), nothing hidden, nothing saved.
    size_t i = size_t(GetScrewIndex(screw));
    if (i >= screws.size() || screws[i] != screw) return;
    SoundManager::PlaySound("Screw");
    Settings::data.set(key + std::to_string(i), 0);
    screw->setActive(false);
    if (isDriverHide && IsAllScrewHidden()) {
        Settings::data.set(_name + "_isAllDetached", 1);
        ItemManager::HideItem(driver->name());
    }
    Settings::Save();
}

bool ScrewManager::IsAllScrewHidden() const {
    return std::none_of(screws.begin(), screws.end(), [](const auto& s) { return s && s->activeInScene(); });
}

int32_t ScrewManager::GetScrewIndex(const engine::Ref<engine::Object>& screw) const {
    for (size_t i = 0; i < screws.size(); ++i)
        if (screws[i] == screw) return int32_t(i);
    engine::Log::error("Error!! Screw can't get!!!");
    return 0;
}

}  // namespace hk
