#pragma once
// The window's settings from the configuration: the picture's size, the
// texture budget, the renderer. Apart from GameSetup, whose part every
// program shares (the room checker has no window).

#include <cstddef>

#include "engine/Config.h"
#include "engine/Math.h"
#include "engine/sdl/Window.h"

namespace hk {

// The picture's size from the configuration ("window.width" and
// "window.height", in pixels): the window opens at it, and headless
// screenshots are drawn at it. {0, 0} when not configured.
engine::Vec2 configuredPictureSize(const engine::Config& config);
// The texture memory budget ("graphics.texture_budget_mb", 16 to 4096;
// a value outside is reported and the nearest limit used).
size_t textureBudget(const engine::Config& config);
// How the window draws ("graphics.renderer": auto, accelerated, software;
// anything else is reported and auto used).
engine::sdl::RendererChoice rendererChoice(const engine::Config& config);

}  // namespace hk
