#pragma once
// Any picture the client is sent, decoded by what its bytes are, never by its name: PNG and
// JPEG. Both refuse a picture larger than kMaxPictureSide on a side before decoding it.
//
//   Decoded<Texture> tex = decode_picture(bytes);   // "banner.png" may well hold a JPEG
//   if (!tex) log::debug("picture: " + tex.error);

#include <cstdint>
#include <span>

#include "engine/decoded.h"
#include "engine/picture.h"

namespace engine {

enum class PictureFormat { kUnknown, kPng, kJpeg };

// The format that the leading bytes announce.
PictureFormat sniff_picture(std::span<const std::uint8_t> bytes);

Decoded<Texture> decode_picture(std::span<const std::uint8_t> bytes);

}  // namespace engine
