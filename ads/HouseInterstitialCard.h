#pragma once
// The house interstitial: a full-screen card of one of the maker's games,
// its picture and name, a button to its store page and a close button. It
// takes every tap while it shows.

#include <functional>

#include "ads/HouseGame.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class HouseInterstitialCard : public engine::Component {
public:
    engine::Ref<engine::Sprite> picture;
    engine::Ref<engine::Text> title;

    static void describe(engine::ClassInfo<HouseInterstitialCard>& c);
    // Shows the game; `closed` runs when the player closes the card.
    void Show(const HouseGame& game, std::function<void()> closed);
    // From its buttons (their default tap messages).
    void OnGetClick();
    void OnCloseClick();

private:
    std::string link_;
    std::function<void()> closed_;
};

}  // namespace hk
