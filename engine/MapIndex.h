#pragma once
// The entries of a Data map found by key at once, also while the
// map grows: for merging one map into another key by key, which a scan per
// key would make quadratic in the keys. A key held twice is found at its
// last entry. The map must outlive the index and change only through it.

#include <string>
#include <unordered_map>

#include "engine/Data.h"

namespace engine {

class MapIndex {
public:
    explicit MapIndex(Data& map) : map_(map) {
        for (size_t i = 0; i < map.entries.size(); ++i) at_[map.entries[i].first] = i;
    }

    Data* find(const std::string& key) {
        auto it = at_.find(key);
        return it == at_.end() ? nullptr : &map_.entries[it->second].second;
    }

    // A new entry at the end, even when the key is held already.
    Data& add(const std::string& key, Data value) {
        at_[key] = map_.entries.size();
        map_.entries.emplace_back(key, std::move(value));
        return map_.entries.back().second;
    }

    // The key's value replaced, or added when there is none.
    void set(const std::string& key, Data value) {
        if (Data* v = find(key))
            *v = std::move(value);
        else
            add(key, std::move(value));
    }

    // The key's value, added as `absent` when there is none.
    Data& at(const std::string& key, Data absent) {
        Data* v = find(key);
        return v ? *v : add(key, std::move(absent));
    }

private:
    Data& map_;
    std::unordered_map<std::string, size_t> at_;
};

}  // namespace engine
