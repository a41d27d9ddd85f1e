#pragma once
// The object kept once across scenes, and the delayed scene load that every
// button uses to change scene.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class Singleton : public engine::Component {
public:
    static engine::Ref<engine::Object> instance;
    static bool isInit;

    static void describe(engine::ClassInfo<Singleton>& c);
    static void resetStatics();
    void created() override;
    void started() override;

    // Waits 0.2 s, then loads the scene; run it on a component of the caller's,
    // so it ends early if that object goes away.
    static engine::Routine LoadLevelWithDelay(std::string lvname);
    // A delayed load is waiting: the back key waits too, so that no screen
    // closes under the loading overlay and ends the load.
    static bool changingScene() { return pendingLoads > 0; }

private:
    static int pendingLoads;
};

}  // namespace hk
