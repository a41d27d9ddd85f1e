#pragma once
// Tells the player about the save store. That progress is not being saved
// (the store is locked, read-only or on a full disk): its banner shows for a
// few seconds each time saving begins to fail, once and not at every save,
// and goes as soon as saving works again. That the earlier save could not be
// opened (damaged, or another version's) and was kept aside while a new one
// began: its banner names where the old file is, shows once a process for
// longer, and a tap on it puts it away. It sits with the settings object,
// kept for the whole process.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::Object> banner;
    float seconds = 6;
    engine::Ref<engine::Object> keptBanner;
    engine::Ref<engine::Text> keptFile;  // where the old save was kept
    float keptSeconds = 15;

    static void describe(engine::ClassInfo<SaveNotice>& c);
    static void resetStatics();
    void update(float dt) override;
    double idleFor() const override;
    void OnKeptClick();

private:
    static int32_t told;     // the store's failures the player has been told of
    static bool toldKept;    // of the file kept aside at opening
    float left_ = 0, keptLeft_ = 0;
};

}  // namespace hk
