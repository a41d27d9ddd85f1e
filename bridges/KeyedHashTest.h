#pragma once
// A test component: when it starts it writes the keyed hash (HMAC-SHA256)
// of a fixed word to the debug log, so that a build's hashing can be checked
// against a known value (in the web build, once the browser has answered).
// The key is the setting "debug.hash_key"; without it nothing is hashed.
// Nothing in the game places it.

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class KeyedHashTest : public engine::Component {
public:
    static constexpr const char* kWord = "test";

    static void describe(engine::ClassInfo<KeyedHashTest>& c);
    void started() override;
};

}  // namespace hk
