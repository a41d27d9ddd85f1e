#pragma once
// The faces of one face button, indexed from 0. Face buttons of the image,
// item and bomb panels take their faces from the ButtonSprites of the
// object they name.

#include <vector>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class ButtonSprites : public engine::Component {
public:
    std::vector<engine::Picture> sprites;
    static void describe(engine::ClassInfo<ButtonSprites>& c);
};

}  // namespace hk
