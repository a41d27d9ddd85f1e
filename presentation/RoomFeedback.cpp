#include "presentation/RoomFeedback.h"

#include "engine/Config.h"
#include "engine/Engine.h"

namespace hk {

// Read at each use, so that a change of the setting holds from the next tap.
bool RoomFeedback::on() { return engine::Engine::current().config().flag("room.feedback", true); }

}  // namespace hk
