#pragma once
// Edits one setting in the text of a YAML configuration file as a person
// would: the value of that key is replaced where it stands, or the key is
// added at the end of its map, and every other byte stays (comments, order,
// keys the game does not know, quoting). Keys are dotted paths into nested
// maps ("sound.volume"), in block or flow style.

#include <optional>
#include <string>

namespace engine {

class ConfigEdit {
public:
    // The text with KEY set to VALUE; nothing, with the reason in `error`,
    // when the text is not YAML or the key cannot be written in place (a
    // parent that is not a map, a value that is a list, a block scalar).
    static std::optional<std::string> set(const std::string& text, const std::string& key, const std::string& value,
                                          std::string& error);
};

}  // namespace engine
