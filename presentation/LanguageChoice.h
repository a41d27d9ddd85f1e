#pragma once
// The player's choice of language while playing (the L key, the
// information screen): English and Japanese in turn, for every localised
// text and picture at once, and kept in the user's configuration
// ("language") for the next start, where --lang still wins.

#include <string>

namespace hk {

class LanguageChoice {
public:
    // The other one of English and Japanese.
    static void Toggle();
    // "ja" or "en".
    static void Set(const std::string& language);
};

}  // namespace hk
