/*
 * Runs each tap as a routine, so that the lever can wait before the view changes. The item's flag
 * and Switch_Num together give three states, item out, item in and lever pulled; Tapped steps
 * through them and SetEnable draws them.
 */
#include "room/ProjectorSwitch.h"

#include "engine/Object.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

void ProjectorSwitch::describe(engine::ClassInfo<ProjectorSwitch>& c) {
    describeTarget(c, {"soundSet", "parent"});
    c.field("spSetSwitch1", &ProjectorSwitch::spSetSwitch1).required();
    c.field("spSetSwitch2", &ProjectorSwitch::spSetSwitch2).required();
    c.field("soundChange", &ProjectorSwitch::soundChange);
    c.field("animFrame", &ProjectorSwitch::animFrame).required();
}
HK_COMPONENT(ProjectorSwitch);

void ProjectorSwitch::onTap() { startRoutine(Tapped(), "Tapped"); }

engine::Routine ProjectorSwitch::Tapped() {
    if (Flag() != 0) {
        // The item is in: the lever, once.
        if (Settings::data.at("Switch_Num") != 0) co_return;
        // Set before the wait, so a second tap within the 0.8 s finds it non-zero and ends at
        // once.
        Settings::data.set("Switch_Num", 1);
        SoundManager::PlaySound(soundChange);
        // Redraws from the value just set: with Flag() 1 and Switch_Num 1, spSetSwitch2 shows and
        // spSetSwitch1 hides.
        SetEnable();
        Settings::Save();
        co_await engine::wait(kAnimDelay);
        MoveTo(animFrame);
        co_return;
    }
    if (!Selected()) co_return;
    Use();  // the flag, soundSet, the pictures, the item out of the bar, the save
}

void ProjectorSwitch::SetEnable() {
    if (Flag() != 1) {
        spSetSwitch1->setActive(false);
        spSetSwitch2->setActive(false);
        return;
    }
    bool pulled = Settings::data.at("Switch_Num") != 0;
    spSetSwitch2->setActive(pulled);
    spSetSwitch1->setActive(!pulled);
}

}  // namespace hk
