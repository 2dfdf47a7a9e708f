#pragma once
// Colours written as HTML text, the way the table names its tints ("#747474" for a selected
// card, "#FFFFFF" for the rest).
//
//   renderer.set_color(parse_html_color("#747474").value_or(Color{}));

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. Anything else (no '#', another
// length, a non-hex digit) gives none.
std::optional<Color> parse_html_color(std::string_view text);

}  // namespace engine
