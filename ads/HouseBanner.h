#pragma once
// The house banner at the foot of the screen: one of the maker's games with
// its picture and name; a tap opens its store page. Hidden until the first
// banner has loaded; it stays for the life of the app, as a banner does.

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

class HouseBanner : public engine::Component {
public:
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Text> title;

    static void describe(engine::ClassInfo<HouseBanner>& c);
    void Show(const HouseGame& game);
    void onTap() override;

private:
    std::string link_;
};

}  // namespace hk
