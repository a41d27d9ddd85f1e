#pragma once
// Writes one flag, and saves, each time its object becomes active. With
// onlyWhenAbsent it only gives a flag its first value: a key that play adds
// is created once and never written over saved progress.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class SetVariable : public engine::Component {
public:
    std::string _variable;
    int32_t _value = 0;
    bool onlyWhenAbsent = false;

    static void describe(engine::ClassInfo<SetVariable>& c);
    void becameActive() override;
};

}  // namespace hk
