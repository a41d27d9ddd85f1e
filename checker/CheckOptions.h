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
    // The scene of the objects kept for the whole process (the settings, the
    // ad objects, ...): a player's process has them when the room is shown,
    // and so has every game process of the check.
    std::string start = "process";
    std::string room = "main";
    std::string ending = "ed";
    int jobs = 0;  // 0: as many as this process may use processors
    // Told every few seconds how far the exploration is ("1234 states, ...").
    std::function<void(const std::string&)> progress;
    std::function<std::unique_ptr<engine::Engine>()> makeEngine;
};

}  // namespace hk::check
