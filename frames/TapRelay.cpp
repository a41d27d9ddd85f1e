#include "frames/TapRelay.h"

namespace hk {

void TapRelay::describe(engine::ClassInfo<TapRelay>& c) { describeFields(c); }
HK_COMPONENT(TapRelay);

void TapRelay::started() { resolveTarget(object()); }

// The message goes out on the press; isPressed only stops a second relay
// of the same press while the first send runs.
void TapRelay::onPress() {
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }  // in every case
    } reset{isPressed};
    if (!isPressed) {
        isPressed = true;
        send(object());
    }
}

}  // namespace hk
