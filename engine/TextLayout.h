#pragma once
// Line breaking for text labels: lines break at spaces, and between the
// characters of Japanese and other wide scripts, except before closing
// punctuation and small kana or after opening brackets. A word wider than
// the line is broken between characters. Widths come from the caller, so
// the rule is the same whatever font draws the text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using MeasureText = std::function<float(std::string_view)>;

// The lines of `text` for a box `maxWidth` wide (0 or less: no wrapping;
// only the text's own line breaks count). Lines carry no trailing spaces.
std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureText& measure);

}  // namespace engine
