// Graphics settings read from the configuration: a value the game cannot
// take is reported in the log, never changed silently.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/WindowSetup.h"
#include "engine/Log.h"

namespace {

TEST(GameSetup, ATextureBudgetOutsideItsLimitsOrAnUnknownRendererIsReported) {
    struct Case {
        const char* value;
        size_t mib;
        const char* logged;  // "" for nothing
    } cases[] = {
        {"", 160, ""},
        {"64", 64, ""},
        {"8", 16, "graphics.texture_budget_mb 8 is below the floor of 16 MiB; using 16."},
        {"9000", 4096, "graphics.texture_budget_mb 9000 is above the ceiling of 4096 MiB; using 4096."},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Config config;
        if (*c.value) config.set("graphics.texture_budget_mb", c.value);
        EXPECT_EQ(hk::textureBudget(config), c.mib << 20) << c.value;
        if (*c.logged)
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, c.logged)) << c.value;
        else
            EXPECT_TRUE(log.texts().empty()) << c.value;
    }
    engine::LogCapture log;
    engine::Config config;
    config.set("graphics.renderer", "fast");
    EXPECT_EQ(hk::rendererChoice(config), engine::sdl::RendererChoice::Auto);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "graphics.renderer 'fast' is none of auto, accelerated, software"));
    config.set("graphics.renderer", "software");
    EXPECT_EQ(hk::rendererChoice(config), engine::sdl::RendererChoice::Software);
}

}  // namespace
