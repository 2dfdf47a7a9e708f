#pragma once
// PNG in and out of a Texture, through libpng's simplified API. Any PNG colour type is decoded
// to RGBA8. Malformed, truncated or oversized input gives an error value.
//
//   Decoded<Texture> tex = decode_png(bytes);
//   Decoded<std::vector<std::uint8_t>> png = encode_png(*tex.value);

#include <cstdint>
#include <span>
#include <vector>

#include "engine/decoded.h"
#include "engine/picture.h"

namespace engine {

Decoded<Texture> decode_png(std::span<const std::uint8_t> bytes);
Decoded<std::vector<std::uint8_t>> encode_png(const Texture& texture);

}  // namespace engine
