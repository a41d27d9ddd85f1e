#pragma once
// One row of the hint catalogue: the hint's id (also the name of the object
// that holds its pages), and the flag that must hold `v` for it to be chosen.

#include <cstdint>
#include <string>

namespace hk {

struct clsHintData {
    std::string id;
    std::string key;
    int32_t v = 0;

    clsHintData() = default;
    clsHintData(std::string _id, std::string _key, int32_t _v) : id(std::move(_id)), key(std::move(_key)), v(_v) {}
};

}  // namespace hk
