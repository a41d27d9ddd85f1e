#pragma once
// The picture of a running engine without a display: the same draw list
// and painter as the window, through SDL's software renderer. Made when
// first needed, since it loads the font.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/ImageDiff.h"
#include "engine/Math.h"

namespace engine {
class Engine;
namespace sdl {
class SdlContext;
class Fonts;
class Offscreen;
}  // namespace sdl
}  // namespace engine

namespace hk {

class HeadlessPicture {
public:
    // Throws std::runtime_error when SDL cannot draw.
    HeadlessPicture(engine::Engine& e, engine::Vec2 size, size_t textureBudget);
    ~HeadlessPicture();

    engine::Image draw();
    bool screenshot(const std::filesystem::path& file, std::string& error);

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::sdl::SdlContext> sdl_;
    std::unique_ptr<engine::sdl::Fonts> fonts_;
    std::unique_ptr<engine::sdl::Offscreen> offscreen_;
    engine::PictureSizes sizes_;
};

}  // namespace hk
