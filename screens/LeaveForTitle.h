#pragma once
// Leaving a screen for the title, as the room's back key and the ending's
// back-to-title button do: the loading overlay shows, the button clicks, the
// advertising object switches the foreground interstitial off and shows the
// first interstitial if it is loaded, and the title loads 0.2 s later on a
// routine of the controller.

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace hk {

void LeaveForTitle(engine::Component& controller, engine::Object& nowloading);

}  // namespace hk
