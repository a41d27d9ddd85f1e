// Play scripts: any text is a script or one error naming its line.

#include <string>

#include "app/PlayScript.h"
#include "fuzz/FuzzTarget.h"

HK_FUZZ_TARGET(play_script, {"tests/scripts", "assets/scripts"}) {
    std::string text(reinterpret_cast<const char*>(data), size), error;
    auto script = hk::PlayScript::parse(text, "fuzz.play", error);
    if (!script && error.empty()) __builtin_trap();  // a refusal always says why
}
