#include "state/SaveNotice.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace hk {

int32_t SaveNotice::told = 0;

void SaveNotice::describe(engine::ClassInfo<SaveNotice>& c) {
    c.field("banner", &SaveNotice::banner).required();
    c.field("seconds", &SaveNotice::seconds);
    c.resetsStatics(&SaveNotice::resetStatics);
}
HK_COMPONENT(SaveNotice);

void SaveNotice::resetStatics() { told = 0; }

void SaveNotice::update(float dt) {
    engine::Store& store = engine().store();
    if (store.savingFailures() > told) {
        told = store.savingFailures();
        left_ = seconds;
        banner->setActive(true);
        engine::Log::info("Save notice shown: progress is not being saved.");
        return;
    }
    if (!banner->activeSelf()) return;
    left_ -= dt;
    if (left_ <= 0 || store.saving()) banner->setActive(false);
}

// New failures come with the store's commits; a shown notice goes after its time.
double SaveNotice::idleFor() const {
    return banner && banner->activeSelf() ? std::max(double(left_), 0.0) : engine::kNotByTime;
}

}  // namespace hk
