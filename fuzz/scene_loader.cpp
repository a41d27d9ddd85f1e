// Scene files: any text is read into objects or refused with its place.

#include <string>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "fuzz/FuzzTarget.h"

HK_FUZZ_TARGET(scene_loader, {"assets/scenes", "tests/fixtures"}) {
    engine::Engine& e = hk::fuzz::world();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Diagnostics diag;
    engine::SceneLoader loader(e.scene(), e.assets());
    loader.build("fuzz", diag, &text);
}
