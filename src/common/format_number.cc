#include "common/format_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace common {

std::string FormatNumber(std::string_view number) {
  double value = 0;
  const char* first = number.data();
  const char* last = first + number.size();
  // Only plain decimals ("1500", "1500.25", "-3"): no exponent, no blanks, no "inf"/"nan".
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (number.empty() || ec != std::errc() || end != last || !std::isfinite(value) ||
      value < 1000) {
    return std::string(number);
  }
  // Tenths of a thousand. value / 100 is exact at every integral half (x50 / 100 = x.5), so
  // std::round gives the away-from-zero rounding of the shown digit.
  const double tenths = std::round(value / 100);
  const bool whole = std::fmod(tenths, 10) == 0;
  char text[64];
  if (value < 10000 || !whole) {
    std::snprintf(text, sizeof text, "%.1fk", tenths / 10);
  } else {
    std::snprintf(text, sizeof text, "%.0fk", tenths / 10);
  }
  return text;
}

}  // namespace common
