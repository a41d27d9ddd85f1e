#pragma once
// One of the maker's other games, as the house ads show it: its name in
// both languages, its picture (under assets/pictures) and its store link.
// The games come from the configuration: ads.house.games.1, .2, ... each
// with name_en, name_ja, picture and link.

#include <string>

namespace hk {

struct HouseGame {
    std::string name_en, name_ja, picture, link;

    const std::string& Name(bool japanese) const { return japanese && !name_ja.empty() ? name_ja : name_en; }
};

}  // namespace hk
