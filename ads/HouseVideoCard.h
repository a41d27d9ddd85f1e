#pragma once
// The house rewarded video: a short film of this game's own pictures shown
// full screen, one slide after another, with the seconds left counting down
// and a close button. Closing it early ends it unfinished ("skipped"); the
// end of the countdown ends it finished. It takes every tap while it plays.

#include <functional>
#include <vector>

#include "ads/HouseAds.h"
#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class Text;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class HouseVideoCard : public engine::Component {
public:
    engine::Ref<engine::Sprite> slide;     // shows the film's pictures
    std::vector<engine::Picture> slides;
    float slideSeconds = 3;
    engine::Ref<engine::Text> countdown;   // the whole seconds left
    engine::Ref<engine::Object> close;     // the close button

    static void describe(engine::ClassInfo<HouseVideoCard>& c);
    void update(float dt) override;
    double idleFor() const override;
    // Plays for `seconds` of game time; `ended` gets whether it was watched
    // to its end. A forced skip closes it after a second; a forced finish
    // offers no close button.
    void Play(float seconds, AdForce force, std::function<void(bool finished)> ended);
    void OnCloseClick();

private:
    void End(bool finished);
    void ShowTime();

    float length_ = 0, played_ = 0;
    AdForce force_ = AdForce::None;
    int shownSeconds_ = -1;
    size_t shownSlide_ = 0;
    std::function<void(bool)> ended_;
};

}  // namespace hk
