/*
 * Encodes a one-colour picture in memory with libpng or libjpeg and returns the file's bytes as a
 * string. Both functions fill raw pixels from the given colour, pass them to the encoder and
 * return exactly the bytes it produced. They share no state, so one call does not affect another.
 */
#include "support/test_pictures.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace test_pictures {

std::string png(int width, int height, Rgb colour, std::uint8_t alpha) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = colour.r;
    pixels[i + 1] = colour.g;
    pixels[i + 2] = colour.b;
    pixels[i + 3] = alpha;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer this call only reports the encoded size; the second call writes into a string
  // of that size and sets size to the bytes written.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("png size");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("png write");
  out.resize(size);
  return out;
}

std::string jpeg(int width, int height, Rgb colour, JpegOptions options) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = options.grey ? 1 : 3;
  info.in_color_space = options.grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality and progression follow
  // because this call would overwrite them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * info.input_components);
  for (std::size_t i = 0; i < row.size(); i += info.input_components) {
    // Grey takes its level from colour.r alone.
    if (options.grey) {
      row[i] = colour.r;
    } else {
      row[i] = colour.r;
      row[i + 1] = colour.g;
      row[i + 2] = colour.b;
    }
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  // The library allocated buffer, but the caller owns it: copy first, then free, as
  // jpeg_destroy_compress leaves it alone.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace test_pictures
