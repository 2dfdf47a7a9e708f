#pragma once
// JPEG into a Texture (RGBA8, alpha 255), through libjpeg-turbo. Baseline and progressive,
// colour and grey. The size is read from the header and a picture larger than
// kMaxPictureSide on a side is refused before any pixel is decoded; malformed or truncated
// data, and colour spaces other than grey, RGB and YCbCr, give an error value. Nothing is
// printed: libjpeg's own messages are dropped.
//
//   Decoded<Texture> tex = decode_jpeg(bytes);

#include <cstdint>
#include <span>

#include "engine/decoded.h"
#include "engine/picture.h"

namespace engine {

Decoded<Texture> decode_jpeg(std::span<const std::uint8_t> bytes);

}  // namespace engine
