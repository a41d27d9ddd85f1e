#pragma once
// What a room check runs: the room scene, the scene that means the room was
// escaped, how many actions run at once, and how to make the engine of a
// fresh game process (over a store in memory, so that every process keeps
// its own copy).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace hk::check {

struct CheckOptions {
    // A player's process begins in `start`, whose objects kept for the whole
    // process (the settings, the ad objects, ...) are there when the room is
    // shown; every game process of the check does the same.
    std::string start = "loading";
    std::string room = "main";
    std::string ending = "ed";
    int jobs = 0;  // 0: as many as this process may use processors
    // Told every few seconds how far the exploration is ("1234 states, ...").
    std::function<void(const std::string&)> progress;
    std::function<std::unique_ptr<engine::Engine>()> makeEngine;
};

}  // namespace hk::check
