/*
 * Turns window and graphics settings into checked values, each falling back or clamping on its
 * own, so a bad entry never stops the start.
 */
#include "app/WindowSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace hk {

engine::Vec2 configuredPictureSize(const engine::Config& config) {
    float w = config.number("window.width", 0), h = config.number("window.height", 0);
    // Both sides must lie in 1 to 16384: a width of 1280 with no height reads as 1280 by 0 and
    // gives {0, 0}, as if neither were set.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return {};
    return {std::floor(w), std::floor(h)};
}

size_t textureBudget(const engine::Config& config) {
    constexpr float kFloor = 16, kCeiling = 4096;
    float mb = config.number("graphics.texture_budget_mb", 160);
    float used = std::clamp(mb, kFloor, kCeiling);
    // Clamping leaves a value in range unchanged, so a difference means a limit was applied: 8
    // becomes 16 and is reported.
    if (used != mb)
        engine::Log::warning("Configuration: graphics.texture_budget_mb " + config.text("graphics.texture_budget_mb") +
                             " is " + (mb < kFloor ? "below the floor" : "above the ceiling") + " of " +
                             std::to_string(int(used)) + " MiB; using " + std::to_string(int(used)) + ".");
    // The cast drops any fraction before the shift turns MiB into bytes: 160.5 gives 160, then
    // 167772160.
    return size_t(used) << 20;
}

engine::sdl::RendererChoice rendererChoice(const engine::Config& config) {
    auto choice = engine::sdl::RendererChoice::Auto;
    // A missing setting reads as "auto", so it takes the same path as a written one.
    std::string text = config.text("graphics.renderer", "auto");
    if (!engine::sdl::parseRendererChoice(text, choice))
        engine::Log::error("Configuration: graphics.renderer '" + text +
                           "' is none of auto, accelerated, software; using auto.");
    return choice;
}

}  // namespace hk
