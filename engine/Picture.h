#pragma once
// A picture asset, named by its path under assets/pictures. An empty picture
// draws nothing.

#include <string>

namespace engine {

struct Picture {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace engine
