#pragma once
// A notice across the top of the picture that needs no font: its letters are
// drawn from a small built-in pixel font as filled rectangles, so it shows
// even when no font could be found (which is what it tells the player).
// ASCII only; other characters show as "?".

#include <string_view>

#include "engine/DrawList.h"

namespace engine {

// Appends a dark banner with `text` (wrapped at spaces to the picture's
// width) to the end of `list`, above everything drawn before it.
void appendNotice(DrawList& list, std::string_view text);

}  // namespace engine
