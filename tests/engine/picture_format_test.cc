// Pictures decoded by what they are: JPEG beside PNG, and the size bound for both.
#include "engine/picture_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/jpeg_codec.h"
#include "engine/log.h"
#include "support/test_pictures.h"

namespace engine {
namespace {

// The span borrows the string's bytes without copying, so the string must stay alive and unchanged
// while the span is in use.
std::span<const std::uint8_t> span_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// JPEG is lossy: a flat colour comes back within a few steps.
void expect_flat_colour(const Texture& t, test_pictures::Rgb c) {
  // Checked first because the loop reads four bytes at a time. A fatal check in a helper leaves
  // the helper alone; the calling test goes on after it.
  ASSERT_TRUE(t.valid());
  for (std::size_t i = 0; i < t.pixels.size(); i += 4) {
    // The 8-bit sample is promoted to int before the subtraction, so a sample below the expected
    // colour gives a negative difference that abs can fold, not a wrapped large one.
    ASSERT_LE(std::abs(t.pixels[i] - c.r), 3) << i;
    ASSERT_LE(std::abs(t.pixels[i + 1] - c.g), 3) << i;
    ASSERT_LE(std::abs(t.pixels[i + 2] - c.b), 3) << i;
    ASSERT_EQ(t.pixels[i + 3], 255) << i;
  }
}

TEST(PictureDecode, JpegOfEveryKindComesOutAsRgba) {
  struct Case {
    const char* name;
    test_pictures::JpegOptions options;
    test_pictures::Rgb colour;
  };
  // In the options the first flag is set for the grey row and the second for the progressive one.
  // The grey row needs equal channels, as a single-channel JPEG has no way to store a hue.
  const Case cases[] = {
      {"colour baseline", {}, {200, 40, 10}},
      {"progressive", {false, true, 90}, {10, 120, 230}},
      {"grey", {true, false, 90}, {128, 128, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither 37 nor 21 is a multiple of 8, so the last blocks on the right and bottom are partly
    // filled and the decoder must crop them to the stated size.
    const std::string bytes = test_pictures::jpeg(37, 21, c.colour, c.options);
    EXPECT_EQ(sniff_picture(span_of(bytes)), PictureFormat::kJpeg);
    auto t = decode_picture(span_of(bytes));
    ASSERT_TRUE(t) << t.error;
    EXPECT_EQ(t.value->width, 37);
    EXPECT_EQ(t.value->height, 21);
    expect_flat_colour(*t.value, c.colour);
  }
}

TEST(PictureDecode, FormatComesFromTheBytesNotFromAName) {
  const std::string png = test_pictures::png(3, 2, {1, 2, 3}, 77);
  const std::string jpeg = test_pictures::jpeg(3, 2, {90, 90, 90});
  EXPECT_EQ(sniff_picture(span_of(png)), PictureFormat::kPng);
  EXPECT_EQ(sniff_picture(span_of(jpeg)), PictureFormat::kJpeg);
  auto from_png = decode_picture(span_of(png));
  ASSERT_TRUE(from_png) << from_png.error;
  EXPECT_EQ(from_png.value->pixels[3], 77);  // PNG keeps its alpha
  // These cover no bytes at all, another picture format, plain text, and the first two bytes of a
  // JPEG with nothing behind them. Each must end in an error with a text.
  for (const std::string& text : {std::string(), std::string("GIF89a...."),
                                 std::string("<html>"), std::string("\xff\xd8")}) {
    SCOPED_TRACE(text);
    auto t = decode_picture(span_of(text));
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.error.empty());
  }
}

TEST(PictureDecode, PicturesLargerThanTheBoundAreRefusedBeforeDecoding) {
  struct Case {
    int width, height;
    bool ok;
  };
  // The bound is inclusive and holds for each side: 8192 passes, 8193 does not. The other side is
  // 2, so these pictures are small in area (8193 x 2 is 16386 pixels) and it is the long side that
  // gets them refused.
  const Case cases[] = {
      {8192, 2, true},
      {2, 8192, true},
      {8193, 2, false},
      {2, 8193, false},
  };
  for (const bool jpeg : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((jpeg ? "jpeg " : "png ") + std::to_string(c.width) + "x" +
                   std::to_string(c.height));
      const std::string bytes = jpeg ? test_pictures::jpeg(c.width, c.height, {5, 5, 5})
                                     : test_pictures::png(c.width, c.height, {5, 5, 5});
      auto t = decode_picture(span_of(bytes));
      EXPECT_EQ(static_cast<bool>(t), c.ok) << t.error;
      if (!c.ok) {
        // Both formats must report the same text, so a caller need not know which decoder refused.
        EXPECT_EQ(t.error, "picture too large");
      }
    }
  }
}

// A JPEG header may claim any size; the claim alone must be refused, without the gigabytes it
// asks for being taken (the data behind it is far too short to fill them).
TEST(PictureDecode, ForgedJpegSizeIsRefusedFromTheHeader) {
  std::string bytes = test_pictures::jpeg(16, 16, {1, 1, 1});
  // This is the marker of a baseline frame header. If the picture were written in another JPEG
  // mode the search could find nothing, and the next check stops the test before any byte is
  // patched.
  const auto sof = bytes.find("\xff\xc0");
  ASSERT_NE(sof, std::string::npos);
  // Frame header: marker, length (2), precision (1), height (2), width (2).
  for (std::size_t i : {sof + 5, sof + 7}) {
    // 0xea60 is 234 * 256 + 96 = 60000, high byte first. Both sides get it, which claims 60000 *
    // 60000 * 4 = 14.4 billion bytes of pixels.
    bytes[i] = static_cast<char>(0xea);
    bytes[i + 1] = static_cast<char>(0x60);  // 60000
  }
  auto t = decode_jpeg(span_of(bytes));
  EXPECT_FALSE(t);
  EXPECT_EQ(t.error, "picture too large");
}

TEST(PictureDecode, BrokenJpegGivesAnErrorValueAndPrintsNothing) {
  const std::string good = test_pictures::jpeg(64, 64, {30, 60, 90});
  std::string corrupt = good;
  // A marker where scan data should go ends the scan early.
  corrupt.insert(good.size() / 2, "\xff\xd9");
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The third input lacks just its last two bytes. It too must be an error, not a picture with the
  // missing part filled in.
  const Case cases[] = {
      {"header only", good.substr(0, 20)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut before the end marker", good.substr(0, good.size() - 2)},
      {"corrupt scan data", corrupt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture surrounds the decode call alone. Reading it back also ends it, which has to
    // happen in each pass because a second capture cannot start while one is open.
    testing::internal::CaptureStderr();
    auto t = decode_jpeg(span_of(c.bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.error.empty());
  }
}

}  // namespace
}  // namespace engine
