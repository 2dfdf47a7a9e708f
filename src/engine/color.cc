/*
 * Reads "#RRGGBB" and "#RRGGBBAA" text into colour channels from 0 to 1.
 */
#include "engine/color.h"

namespace engine {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> parse_html_color(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so text without an alpha pair is opaque.
  float channel[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hex_digit(text[1 + i * 2]);
    int lo = hex_digit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "74" is 7 * 16 + 4 = 116, which gives about 0.455.
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace engine
