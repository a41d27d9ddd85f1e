#pragma once
// Fuzz targets of the game's readers of outside input: each takes one input
// and must neither crash, hang nor leak, whatever the bytes. A target
// registers itself by name with the folders of the real files that seed it;
// scripts/fuzz.sh builds a libFuzzer program for each and runs it, and the
// normal tests run each target on its seeds and on the inputs kept in
// tests/fuzz/NAME/ (inputs that once crashed it).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace hk::fuzz {

using Run = void (*)(const uint8_t* data, size_t size);

struct Target {
    std::string name;
    Run run;
    std::vector<std::filesystem::path> seeds;  // folders, under the source tree
};

std::vector<Target>& targets();

struct Registration {
    Registration(std::string name, Run run, std::vector<std::filesystem::path> seeds);
};

// The game's engine over its own assets and a store in memory, quiet on
// stderr, made at first use and shared by the targets of one process.
engine::Engine& world();
// Ends it (the tests, when done), with the game's static state.
void endWorld();

}  // namespace hk::fuzz

#define HK_FUZZ_TARGET(name, ...)                                                            \
    static void hkFuzz_##name(const uint8_t* data, size_t size);                              \
    static const ::hk::fuzz::Registration hkFuzzRegistration_##name(#name, &hkFuzz_##name, \
                                                                    __VA_ARGS__);            \
    static void hkFuzz_##name(const uint8_t* data, size_t size)
