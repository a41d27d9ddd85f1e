#pragma once
// Tells the player that progress is not being saved (the save store is
// locked, read-only or on a full disk): its banner shows for a few seconds
// each time saving begins to fail, once and not at every save, and goes as
// soon as saving works again. It sits with the settings object, kept for
// the whole process.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::Object> banner;
    float seconds = 6;

    static void describe(engine::ClassInfo<SaveNotice>& c);
    static void resetStatics();
    void update(float dt) override;
    double idleFor() const override;

private:
    static int32_t told;  // the store's failures the player has been told of
    float left_ = 0;
};

}  // namespace hk
