#pragma once
// The flag map: all room progress as named 32-bit integers, kept in key
// order. Reading a key that the map lacks throws KeyNotFound, which ends the
// handler that asked (the engine logs it and play goes on).

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hk {

struct KeyNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Told of every read and write that the room's components make (the room
// checker's record of which flags the room uses). The store's own copying
// between the map and the device (peek, restore) is not the room's and is
// not told.
class FlagWatcher {
public:
    virtual ~FlagWatcher() = default;
    virtual void read(std::string_view key) = 0;
    virtual void written(std::string_view key) = 0;
};

class FlagMap {
public:
    int32_t at(std::string_view key) const {
        if (watcher) watcher->read(key);
        return peek(key);
    }
    // Sets the value, adding the key when absent.
    void set(std::string_view key, int32_t value) {
        if (watcher) watcher->written(key);
        restore(key, value);
    }
    // at() and set() unseen by the watcher.
    int32_t peek(std::string_view key) const {
        auto it = values_.find(key);
        if (it == values_.end())
            throw KeyNotFound("The given key '" + std::string(key) + "' was not present in the flag map.");
        return it->second;
    }
    void restore(std::string_view key, int32_t value) { values_.insert_or_assign(std::string(key), value); }
    bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }
    // Adds a new key; adding one that the map holds is an error.
    void add(std::string_view key, int32_t value) {
        if (!values_.emplace(std::string(key), value).second)
            throw std::logic_error("The flag '" + std::string(key) + "' is already in the flag map.");
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(values_.size());
        for (auto& [k, v] : values_) out.push_back(k);
        return out;
    }
    size_t size() const { return values_.size(); }
    void clear() { values_.clear(); }
    using Values = std::map<std::string, int32_t, std::less<>>;
    const Values& values() const { return values_; }

    static inline FlagWatcher* watcher = nullptr;

private:
    Values values_;
};

}  // namespace hk
