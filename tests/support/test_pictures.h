#pragma once
// Picture bytes for tests, made with the real encoders, of any size (also sizes the client
// refuses to decode): one colour all over.
//   std::string jpeg = test_pictures::jpeg(40, 30, {200, 10, 10});
//   std::string png = test_pictures::png(8193, 1, {0, 0, 0});

#include <cstdint>
#include <string>

namespace test_pictures {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct JpegOptions {
  bool grey = false;
  bool progressive = false;
  int quality = 95;
};

std::string png(int width, int height, Rgb colour, std::uint8_t alpha = 255);
std::string jpeg(int width, int height, Rgb colour, JpegOptions options = {});

}  // namespace test_pictures
