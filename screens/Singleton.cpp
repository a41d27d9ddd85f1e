/*
 * Registers the first object created as the shared instance, and supplies the delayed load whose
 * running count changingScene() reads.
 */
#include "screens/Singleton.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

engine::Ref<engine::Object> Singleton::instance;
bool Singleton::isInit = false;
int Singleton::pendingLoads = 0;

void Singleton::describe(engine::ClassInfo<Singleton>& c) { c.resetsStatics(&Singleton::resetStatics); }
HK_COMPONENT(Singleton);

void Singleton::resetStatics() {
    instance.reset();
    isInit = false;
    pendingLoads = 0;
}

// started() later compares instance with its own object, so a duplicate does not mark itself
// initialised.
void Singleton::created() { object().scene().keepFirstInstance(instance, object()); }

void Singleton::started() {
    if (instance.get() != &object() || isInit) return;
    engine::Log::info("Singleton START.");
    isInit = true;
}

engine::Routine Singleton::LoadLevelWithDelay(std::string lvname) {
    struct Pending {  // counts while the routine lives, however it ends
        Pending() { ++pendingLoads; }
        ~Pending() { --pendingLoads; }
    } pending;
    // A routine dropped during this wait still destroys pending; otherwise changingScene() would
    // stay true.
    co_await engine::wait(0.2);
    engine::Engine::current().loadScene(lvname);
}

}  // namespace hk
