/*
 * Fills the banner with one game and opens that game's link on a tap; a later Show replaces
 * picture, title and link together.
 */
#include "ads/HouseBanner.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace hk {

void HouseBanner::describe(engine::ClassInfo<HouseBanner>& c) {
    c.field("icon", &HouseBanner::icon).required();
    c.field("title", &HouseBanner::title).required();
}
HK_COMPONENT(HouseBanner);

void HouseBanner::Show(const HouseGame& game) {
    icon->setPicture({game.picture});
    title->setText(game.Name(engine().platform().isJapanese()));
    link_ = game.link;
    object().setActive(true);
}

void HouseBanner::onTap() {
    // The link is empty until the first Show, and a tap then does nothing.
    if (link_.empty()) return;
    engine::Log::info("House ads: banner opened " + link_);
    engine().platform().openURL(link_);
}

}  // namespace hk
