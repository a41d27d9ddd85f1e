#pragma once
// One line of the debug overlay that names a flag: a tap toggles the flag.

#include <string>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class DebugFlagLine : public engine::Component {
public:
    std::string key;  // empty: a line that only tells

    static void describe(engine::ClassInfo<DebugFlagLine>& c);
    void onTap() override;
};

}  // namespace hk
