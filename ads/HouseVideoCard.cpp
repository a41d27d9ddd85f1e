/*
 * Plays one film at a time: Play resets the state and shows the object, update moves the slides
 * and countdown on, and End hides it and reports the result. A set ended_ marks a film as playing.
 */
#include "ads/HouseVideoCard.h"

#include <cmath>
#include <utility>

#include "engine/Describe.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace hk {

void HouseVideoCard::describe(engine::ClassInfo<HouseVideoCard>& c) {
    c.field("slide", &HouseVideoCard::slide).required();
    c.field("slides", &HouseVideoCard::slides).required();
    c.field("slideSeconds", &HouseVideoCard::slideSeconds);
    c.field("countdown", &HouseVideoCard::countdown).required();
    c.field("close", &HouseVideoCard::close).required();
    c.operation("OnCloseClick", &HouseVideoCard::OnCloseClick);
}
HK_COMPONENT(HouseVideoCard);

void HouseVideoCard::Play(float seconds, AdForce force, std::function<void(bool finished)> ended) {
    length_ = seconds;
    played_ = 0;
    force_ = force;
    ended_ = std::move(ended);
    // No countdown starts at -1, so the first ShowTime writes its text.
    shownSeconds_ = -1;
    shownSlide_ = 0;
    if (!slides.empty()) slide->setPicture(slides[0]);
    close->setActive(force != AdForce::Finish);
    object().setActive(true);
    ShowTime();
}

void HouseVideoCard::update(float dt) {
    if (!ended_) return;
    played_ += dt;
    if (force_ == AdForce::Skip && played_ >= 1) return End(false);
    if (played_ >= length_) return End(true);
    // Slides repeat: with four of 3 seconds each, 13 seconds gives 4, then index 0.
    size_t now = slideSeconds > 0 && !slides.empty() ? size_t(played_ / slideSeconds) % slides.size() : 0;
    if (now != shownSlide_) {
        shownSlide_ = now;
        slide->setPicture(slides[now]);
    }
    ShowTime();
}

// Every frame while the film plays.
double HouseVideoCard::idleFor() const { return ended_ ? 0 : engine::kNotByTime; }

void HouseVideoCard::ShowTime() {
    // Rounds up, so 14.8 seconds left reads 15; the small subtraction keeps a rounding error just
    // above 14 from reading 15.
    int left = int(std::ceil(length_ - played_ - 1e-4f));
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    countdown->setText(std::to_string(left));
}

void HouseVideoCard::OnCloseClick() {
    if (ended_) End(false);
}

void HouseVideoCard::End(bool finished) {
    object().setActive(false);
    // ended_ is emptied before the call, so the callback runs once and may start another film.
    if (auto ended = std::exchange(ended_, nullptr)) ended(finished);
}

}  // namespace hk
