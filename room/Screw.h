#pragma once
// One screw of a ScrewManager: a tap tells the manager, its parent
// ("OnScrewTapped" with this screw's object).

#include "engine/Component.h"

namespace engine {
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class Screw : public engine::Component {
public:
    static void describe(engine::ClassInfo<Screw>& c);
    static void validate(Screw& s, engine::Diagnostics& d);
    void onTap() override;
};

}  // namespace hk
