/*
 * Compares the leading bytes with the PNG and JPEG signatures and hands the whole input to the
 * matching decoder, whose result or error is returned as it is.
 */
#include "engine/picture_codec.h"

#include <algorithm>
#include <array>

#include "engine/jpeg_codec.h"
#include "engine/png_codec.h"

namespace engine {

PictureFormat sniff_picture(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<std::uint8_t, 3> kJpeg = {0xff, 0xd8, 0xff};
  // The length test must come first, since std::equal reads as many input bytes as the signature
  // has; shorter input falls through.
  if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin()))
    return PictureFormat::kPng;
  if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin()))
    return PictureFormat::kJpeg;
  return PictureFormat::kUnknown;
}

Decoded<Texture> decode_picture(std::span<const std::uint8_t> bytes) {
  switch (sniff_picture(bytes)) {
    case PictureFormat::kPng:
      return decode_png(bytes);
    case PictureFormat::kJpeg:
      return decode_jpeg(bytes);
    case PictureFormat::kUnknown:
      break;
  }
  return Decoded<Texture>::fail(bytes.empty() ? "empty picture" : "not a PNG or JPEG picture");
}

}  // namespace engine
