#pragma once
// The room's feedback layer: what the room answers beyond what its own
// components do (the refusal cue, captions, a finished step's follow-up,
// longer pressed looks, the item's name). Every part of the layer asks here
// before it acts, so one setting, "room.feedback" (default on), switches
// all of it off and leaves each tap to the room's components alone.

namespace hk {

struct RoomFeedback {
    static bool on();
};

}  // namespace hk
