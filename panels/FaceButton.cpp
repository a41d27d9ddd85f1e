/*
 * Draws one face out of a set and turns arrow taps into reports. A report moves nothing by itself:
 * the panel decides, then calls SetNextPanel. Init must run first, since it fills the faces and
 * the sprite that SetPanelIndex uses.
 */
#include "panels/FaceButton.h"

#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace hk {

void FaceButton::validate(FaceButton& b, engine::Diagnostics& d) {
    if (!b.object().get<engine::Sprite>())
        d.error(b.object().where(), b.object().name() + ": a face button shows its face with a Sprite of its own");
    if (b._sprites && b._sprites->sprites.empty())
        d.error(b.object().where(), b.object().name() + ": the face set '" + b._sprites->object().name() +
                                        "' has no faces");
}

void FaceButton::Init(int32_t n) {
    no = n;
    // This is a copy, so later changes to the ButtonSprites do not reach the button.
    sprites = _sprites ? _sprites->sprites : std::vector<engine::Picture>{};
    if (auto* s = object().get<engine::Sprite>()) own = s->ref<engine::Sprite>();
}

void FaceButton::SetPanelIndex(int32_t i) {
    if (sprites.empty()) return;
    if (i < 0 || i >= int32_t(sprites.size())) {
        // The face shown stays, and is drawn: the first one in a new process.
        engine::Log::warning(object().path() + ": no face " + std::to_string(i) + " of " +
                             std::to_string(sprites.size()));
        i = idx;
    }
    idx = i;
    own->setPicture(sprites[size_t(i)]);
}

void FaceButton::SetNextPanel(const std::string& d) {
    const int32_t count = int32_t(sprites.size());
    int32_t next = idx;
    // With four faces, "up" from 3 gives 0 and "down" from 0 gives 3. With none, SetPanelIndex
    // drops the result.
    if (d == "up") next = idx + 1 == count ? 0 : idx + 1;
    else if (d == "down") next = idx == 0 ? count - 1 : idx - 1;
    SetPanelIndex(next);
}

void FaceButton::UpDownTapped(const std::string& d) {
    engine::send(parentObject(), "ButtonTapped", std::to_string(no) + "," + d);
}

}  // namespace hk
