/*
 * Shows one game on a card and reports its closing through a callback. Show stores the link and
 * the callback for the click handlers; opening the link leaves the card up, so OnCloseClick is
 * what ends a showing.
 */
#include "ads/HouseInterstitialCard.h"

#include <utility>

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace hk {

void HouseInterstitialCard::describe(engine::ClassInfo<HouseInterstitialCard>& c) {
    c.field("picture", &HouseInterstitialCard::picture).required();
    c.field("title", &HouseInterstitialCard::title).required();
    c.operation("OnGetClick", &HouseInterstitialCard::OnGetClick);
    c.operation("OnCloseClick", &HouseInterstitialCard::OnCloseClick);
}
HK_COMPONENT(HouseInterstitialCard);

void HouseInterstitialCard::Show(const HouseGame& game, std::function<void()> closed) {
    picture->setPicture({game.picture});
    title->setText(game.Name(engine().platform().isJapanese()));
    link_ = game.link;
    closed_ = std::move(closed);
    object().setActive(true);
}

void HouseInterstitialCard::OnGetClick() {
    engine::Log::info("House ads: interstitial opened " + link_);
    engine().platform().openURL(link_);
}

void HouseInterstitialCard::OnCloseClick() {
    object().setActive(false);
    // closed_ is emptied before the call, so a second click reports nothing, and a callback that
    // calls Show again keeps its new callback.
    if (auto closed = std::exchange(closed_, nullptr)) closed();
}

}  // namespace hk
