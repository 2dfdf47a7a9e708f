/*
 * Converts between PNG bytes and RGBA8 textures with libpng's png_image calls, reporting failures
 * as error values. Decoding reads the header, checks the size, allocates and only then reads the
 * pixels; the read state held by the image is released on each way out. Encoding runs the writer
 * twice, first to learn the buffer size.
 */
#include "engine/png_codec.h"

#include <png.h>

#include <cstring>
#include <new>
#include <string>

namespace engine {
namespace {

std::string message_of(const png_image& image, const char* fallback) {
  return image.message[0] ? std::string(image.message) : std::string(fallback);
}

}  // namespace

Decoded<Texture> decode_png(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Decoded<Texture>::fail("empty picture");
  png_image image;
  // libpng requires the structure to be zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string why = message_of(image, "not a PNG picture");
    png_image_free(&image);
    return Decoded<Texture>::fail(why);
  }
  // Only the header has been read at this point, so an oversized picture is turned away before its
  // pixel buffer is allocated.
  if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide ||
      image.height > kMaxPictureSide ||
      static_cast<std::uint64_t>(image.width) * image.height > kMaxPicturePixels) {
    png_image_free(&image);
    return Decoded<Texture>::fail("picture too large");
  }
  // Must be set before PNG_IMAGE_SIZE, which derives the byte count from the format: 10 by 20
  // pixels in RGBA need 800.
  image.format = PNG_FORMAT_RGBA;
  Texture t;
  t.width = static_cast<int>(image.width);
  t.height = static_cast<int>(image.height);
  try {
    t.pixels.resize(PNG_IMAGE_SIZE(image));
  } catch (const std::bad_alloc&) {
    png_image_free(&image);
    return Decoded<Texture>::fail("out of memory for the picture");
  }
  // A row stride of 0 means tightly packed rows, top row first, as Texture keeps them. No
  // background colour is needed because the alpha channel is kept.
  if (!png_image_finish_read(&image, nullptr, t.pixels.data(), 0, nullptr)) {
    std::string why = message_of(image, "broken PNG data");
    png_image_free(&image);
    return Decoded<Texture>::fail(why);
  }
  png_image_free(&image);
  return Decoded<Texture>::ok(std::move(t));
}

Decoded<std::vector<std::uint8_t>> encode_png(const Texture& texture) {
  using Result = Decoded<std::vector<std::uint8_t>>;
  if (!texture.valid()) return Result::fail("texture has no pixels");
  if (static_cast<std::uint32_t>(texture.width) > kMaxPictureSide ||
      static_cast<std::uint32_t>(texture.height) > kMaxPictureSide) {
    return Result::fail("picture too large");
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width);
  image.height = static_cast<png_uint_32>(texture.height);
  image.format = PNG_FORMAT_RGBA;
  // First pass measures, second writes.
  png_alloc_size_t size = 0;
  // With a null buffer libpng writes nothing and stores the needed byte count in size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels.data(), 0, nullptr)) {
    return Result::fail(message_of(image, "cannot encode the picture"));
  }
  std::vector<std::uint8_t> out;
  try {
    out.resize(size);
  } catch (const std::bad_alloc&) {
    return Result::fail("out of memory for the picture");
  }
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels.data(), 0, nullptr)) {
    return Result::fail(message_of(image, "cannot encode the picture"));
  }
  // The second pass sets size to the bytes actually written, so the buffer is cut to that.
  out.resize(size);
  return Result::ok(std::move(out));
}

}  // namespace engine
