#pragma once
// The clock face's display: shows exactly one of its pictures, chosen by
// number from outside (the sequence panel mirrors each press to it), and
// none when it becomes active.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Diagnostics;
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class clockPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> objs;  // picture i belongs to number i

    static void describe(engine::ClassInfo<clockPanel>& c);
    static void validate(clockPanel& p, engine::Diagnostics& d);
    void becameActive() override { hideAll(); }

    void hideAll();
    void ButtonPress(int32_t no);
};

}  // namespace hk
