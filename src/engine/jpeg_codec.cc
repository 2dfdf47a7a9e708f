#include "engine/jpeg_codec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <new>
#include <string>
#include <vector>

namespace engine {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder. Warnings (corrupt or truncated data) are counted, and fail the picture.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int warnings;
};

[[noreturn]] void on_error(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void on_message(j_common_ptr info, int level) {
  if (level < 0) ++reinterpret_cast<ErrorManager*>(info->err)->warnings;
}

void on_output(j_common_ptr) {}

// The decoding itself, kept free of objects with destructors between setjmp and the jumps.
// `out` and `why` live in the caller.
bool decode_into(std::span<const std::uint8_t> bytes, Texture& out, std::string& why) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = on_error;
  err.base.emit_message = on_message;
  err.base.output_message = on_output;
  err.message[0] = '\0';
  err.warnings = 0;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    why = err.message[0] ? err.message : "broken JPEG data";
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    why = "not a JPEG picture";
    return false;
  }
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxPictureSide ||
      info.image_height > kMaxPictureSide ||
      static_cast<std::uint64_t>(info.image_width) * info.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    why = "picture too large";
    return false;
  }
  if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_RGB &&
      info.jpeg_color_space != JCS_YCbCr) {
    jpeg_destroy_decompress(&info);
    why = "unsupported JPEG colour space";
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  try {
    out.pixels.resize(stride * static_cast<std::size_t>(out.height));
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    why = "out of memory for the picture";
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const bool clean = err.warnings == 0;
  jpeg_destroy_decompress(&info);
  if (!clean) {
    why = "broken JPEG data";
    return false;
  }
  return true;
}

}  // namespace

Decoded<Texture> decode_jpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Decoded<Texture>::fail("empty picture");
  Texture t;
  std::string why;
  if (!decode_into(bytes, t, why)) return Decoded<Texture>::fail(why);
  return Decoded<Texture>::ok(std::move(t));
}

}  // namespace engine
