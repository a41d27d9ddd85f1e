#pragma once
// What a game process's store holds at one moment, as a restart reads it:
// every integer and every text by key, and a hash of them all.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "checker/RoomState.h"

namespace engine {
class Store;
}

namespace hk::check {

class Message;

struct StoreContent {
    std::vector<std::pair<std::string, int32_t>> ints;
    std::vector<std::pair<std::string, std::string>> texts;

    static StoreContent of(const engine::Store& store);
    // Equal contents, equal hashes.
    RoomState::Hash hash() const;
    void write(Message& m) const;
    static StoreContent read(Message& m);
    // Into a store (of a fresh process), in one commit.
    void fill(engine::Store& store) const;
};

}  // namespace hk::check
