#pragma once
// What the face buttons of the image, item and bomb panels share: a set of
// faces taken from a ButtonSprites, the number their panel hands them, and
// the face shown, drawn by the object's own sprite. The dials of the image
// and bomb panels also step through their faces ("up" next, "down"
// previous, both wrapping) and report each step to the panel as the text
// "number,direction"; the item panel's slots only show the face they are
// given. Not a scene component of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "panels/ButtonSprites.h"

namespace engine {
class Sprite;
}

namespace hk {

class FaceButton : public engine::Component {
public:
    engine::Ref<ButtonSprites> _sprites;   // the object whose ButtonSprites holds the faces
    std::vector<engine::Picture> sprites;  // the faces, index 0 first (taken in Init)
    int32_t no = 0;                        // the button's number on its panel
    int32_t idx = 0;                       // the face shown

    // From the panel when it is created: the number, the faces, the own sprite.
    void Init(int32_t n);
    // Shows face i. Without faces nothing changes; an index outside the set
    // (a stored value that does not fit it) is logged and the face shown
    // stays (face 0 in a new process).
    void SetPanelIndex(int32_t i);
    int32_t GetSelectedIndex() const { return idx; }

    // The dials' stepping: "up" and "down" wrap around; any other text keeps
    // the face.
    void SetNextPanel(const std::string& d);
    // "ButtonTapped" with "no,d" to the panel (from an arrow, or a tap on the
    // face itself with "up").
    void UpDownTapped(const std::string& d);

    // How many faces the button will have, for the panels' checks at load.
    size_t FaceCount() const { return _sprites ? _sprites->sprites.size() : 0; }

protected:
    template <class T>
    static void describeFace(engine::ClassInfo<T>& c, bool steps);
    static void validate(FaceButton& b, engine::Diagnostics& d);

private:
    engine::Ref<engine::Sprite> own;
};

template <class T>
void FaceButton::describeFace(engine::ClassInfo<T>& c, bool steps) {
    c.field("_sprites", &FaceButton::_sprites).required();
    if (steps) {
        void (T::*upDown)(const std::string&) = &FaceButton::UpDownTapped;
        c.operation("UpDownTapped", upDown);
    }
    void (*check)(T&, engine::Diagnostics&) = [](T& b, engine::Diagnostics& d) { validate(b, d); };
    c.validates(check);
}

}  // namespace hk
