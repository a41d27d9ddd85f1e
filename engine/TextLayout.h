#pragma once
// Line breaking for text labels: lines break at spaces, and between the
// characters of Japanese and other wide scripts, following the Japanese
// rules: no line begins with closing punctuation, a small kana, the
// long-vowel mark or an iteration mark, and none ends with an opening
// bracket. Japanese text may mark its phrase boundaries with zero-width
// spaces (U+200B): it then breaks there (and after its commas and stops),
// and inside a phrase only when the phrase is wider than the line. The marks
// are taken out of the lines. A word wider than the line is broken between
// characters. Widths come from the caller, so the rule is the same whatever
// font draws the text.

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
