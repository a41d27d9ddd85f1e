/*
 * Paints the engine's current scene into memory: draw() builds a draw list from the scene, adds a
 * notice if the fonts have a problem, and hands back the painted image, which screenshot() saves
 * as PNG.
 */
#include "app/HeadlessPicture.h"

#include "engine/Engine.h"
#include "engine/Notice.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlContext.h"

namespace hk {

HeadlessPicture::HeadlessPicture(engine::Engine& e, engine::Vec2 size, size_t textureBudget)
    : engine_(e), sizes_(e.assets() / "pictures") {
    sdl_ = std::make_unique<engine::sdl::SdlContext>(false);
    fonts_ = std::make_unique<engine::sdl::Fonts>();
    offscreen_ = std::make_unique<engine::sdl::Offscreen>(int(size.x), int(size.y), e.assets() / "pictures", *fonts_,
                                                          textureBudget);
}

// Taken down in the reverse of the order of making, and spelled out so that it holds even if the
// fields are rearranged.
HeadlessPicture::~HeadlessPicture() {
    offscreen_.reset();
    fonts_.reset();
    sdl_.reset();
}

engine::Image HeadlessPicture::draw() {
    // Objects still waiting to start do so first, so taking a picture can change the scene.
    engine_.startPending();
    engine::DrawList list = engine::buildDrawList(engine_.scene(), offscreen_->size(), sizes_);
    if (!fonts_->problem().empty()) engine::appendNotice(list, fonts_->problem());
    offscreen_->draw(list);
    return offscreen_->image();
}

bool HeadlessPicture::screenshot(const std::filesystem::path& file, std::string& error) {
    return engine::sdl::savePng(file, draw(), error);
}

}  // namespace hk
