/*
 * On start, passes a key from the settings and a fixed word to the engine's HMAC, whose callback
 * logs the digest in hex, or an error when it gets none.
 */
#include "bridges/KeyedHashTest.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Hmac.h"

namespace hk {

void KeyedHashTest::describe(engine::ClassInfo<KeyedHashTest>&) {}
HK_COMPONENT(KeyedHashTest);

void KeyedHashTest::started() {
    // The key is a setting, never part of the program; it is not logged.
    const std::string key = engine().config().text("debug.hash_key");
    if (key.empty()) {
        engine::Log::warning("KeyedHashTest: no key set (debug.hash_key); nothing hashed.");
        return;
    }
    // The callback may run after started() has returned, so it captures nothing and does not need
    // this component to be alive still; kWord is static.
    engine::hmacSha256(key, kWord, [](const std::optional<engine::Digest256>& digest) {
        if (digest) {
            std::string line = "HMAC-SHA256(";
            line.append(kWord).append(") = ").append(engine::hex(*digest));
            engine::Log::info(line);
        } else {
            engine::Log::error("KeyedHashTest: the keyed hash could not be made here.");
        }
    });
}

}  // namespace hk
