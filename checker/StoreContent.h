#pragma once
// What a game process's store holds at one moment, as a restart reads it:
// every integer and every text by key. Its bytes (every value in key order,
// each tagged with its kind and its lengths) are what equal stores share:
// its hash is theirs, and a copy of them is cheap to keep.

#include <cstdint>
#include <string>
#include <string_view>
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
    static std::string bytesOf(const engine::Store& store);
    static StoreContent fromBytes(std::string_view bytes);
    std::string bytes() const;
    // Equal contents, equal hashes (those of their bytes).
    RoomState::Hash hash() const { return RoomState::hashOf(bytes()); }
    void write(Message& m) const;
    static StoreContent read(Message& m);
    // Into a store (of a fresh process), in one commit.
    void fill(engine::Store& store) const;
};

}  // namespace hk::check
