#include "frames/SaveCurrentFrame.h"

#include "engine/Describe.h"
#include "engine/Engine.h"

namespace hk {

HK_COMPONENT(SaveCurrentFrame);

// A lone write, durable by itself (not part of a whole save).
void SaveCurrentFrame::becameActive() { engine().store().setText("CurrentFrame", object().name()); }

}  // namespace hk
