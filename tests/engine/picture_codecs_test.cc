// PNG and Base64: known vectors written by another encoder, round trips, and malformed input
// that must give an error value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base64.h"
#include "engine/png_codec.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Written by a separate zlib-based encoder; the pixels are given in each test.
const std::uint8_t kRgba2x2[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::uint8_t kRgb3x1[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x94,
    0x82, 0x83, 0xe3, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0,
    0x12, 0x91, 0xd3, 0x30, 0xb2, 0x71, 0x0b, 0x88, 0x02, 0x00, 0x06, 0x7c, 0x01, 0xc3, 0xdf,
    0x7c, 0xa3, 0xe0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::uint8_t kGray2x1[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
    0x00, 0xd1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x60, 0x38, 0x01, 0x00, 0x00, 0xcb, 0x00, 0xc9, 0x69, 0xc8, 0xc3, 0x6c,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Copies the constant array into a vector the caller owns, so a test can patch or cut single bytes
// without changing the array other tests read.
Bytes bytes_of(std::span<const std::uint8_t> s) { return Bytes(s.begin(), s.end()); }

TEST(PngDecode, KnownFilesOfEveryColourTypeComeOutAsRgba) {
  struct Case {
    const char* name;
    Bytes png;
    int width, height;
    Bytes pixels;
  };
  // Formats without alpha must come out with alpha 255, and a grey sample is repeated over three
  // channels: 200 becomes 200, 200, 200, 255. The last RGBA pixel keeps 255 beside alpha 128, so
  // colour must not be multiplied by alpha on the way.
  const Case cases[] = {
      {"rgba",
       bytes_of(kRgba2x2),
       2,
       2,
       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}},
      {"rgb", bytes_of(kRgb3x1), 3, 1, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255}},
      {"gray", bytes_of(kGray2x1), 2, 1, {0, 0, 0, 255, 200, 200, 200, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = decode_png(c.png);
    // Fatal on purpose: the lines below dereference the value, which a failed decode does not
    // have.
    ASSERT_TRUE(t) << t.error;
    EXPECT_EQ(t.value->width, c.width);
    EXPECT_EQ(t.value->height, c.height);
    EXPECT_EQ(t.value->pixels, c.pixels);
  }
}

TEST(PngEncode, RoundTripKeepsEveryPixelAndAlpha) {
  Texture t;
  t.width = 5;
  t.height = 3;
  // Fills 5 * 3 * 4 = 60 bytes. The cast wraps at 256, so i = 6 gives 222 and i = 7 gives 3. As 37
  // is odd, no value repeats within 60 bytes, and a swapped row, swapped channel or lost alpha
  // shows up in the comparison.
  for (int i = 0; i < t.width * t.height * 4; ++i)
    t.pixels.push_back(static_cast<std::uint8_t>(i * 37));
  auto png = encode_png(t);
  ASSERT_TRUE(png) << png.error;
  // A PNG signature, so other readers (the server) take it too.
  ASSERT_GE(png.value->size(), 8u);
  EXPECT_EQ(Bytes(png.value->begin(), png.value->begin() + 8), Bytes(kRgba2x2, kRgba2x2 + 8));
  // The check goes through the decoder and compares pixels, because the compressed bytes of a
  // valid file may differ from one encoder to another.
  auto back = decode_png(*png.value);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->width, 5);
  EXPECT_EQ(back.value->height, 3);
  EXPECT_EQ(back.value->pixels, t.pixels);
}

TEST(PngEncode, RefusesATextureWhosePixelsDoNotMatchItsSize) {
  Texture t;
  t.width = 2;
  t.height = 2;
  // A 2 x 2 RGBA picture needs 16 bytes, so this is one byte short.
  t.pixels.resize(15);
  EXPECT_FALSE(encode_png(t));
  EXPECT_FALSE(encode_png(Texture{}));
}

TEST(PngDecode, MalformedInputGivesAnErrorValue) {
  // The damaged inputs start from a file that decodes, so a refusal comes from the damage and not
  // from the base picture.
  Bytes good = bytes_of(kRgba2x2);
  Bytes truncated(good.begin(), good.begin() + 45);  // cut inside the pixel data
  Bytes bad_crc = good;
  // The signature takes 8 bytes, chunk length 4, type 4 and header data 13, so the checksum fills
  // bytes 29 to 32. Flipping all bits of one of them is certain to make it differ.
  bad_crc[30] ^= 0xff;  // the header chunk's checksum
  Bytes bad_deflate = good;
  // The next chunk starts at 33 and its data at 41. Two zlib header bytes come first, so 43 is the
  // first byte of the deflate stream.
  bad_deflate[43] ^= 0x5a;  // inside the compressed pixels
  Bytes huge = good;        // a header claiming 100000 x 100000 (with its checksum fixed up)
  // Replaces the 13 data bytes of the header. The big-endian 0x000186a0 is 100000, and at 4 bytes
  // a pixel such a picture would need 40,000,000,000 bytes, more than 32-bit arithmetic can hold.
  const std::uint8_t huge_ihdr[] = {0x00, 0x01, 0x86, 0xa0, 0x00, 0x01, 0x86,
                                    0xa0, 0x08, 0x06, 0x00, 0x00, 0x00};
  // Offset 16 is just past the signature (8), chunk length (4) and chunk type (4).
  std::copy(std::begin(huge_ihdr), std::end(huge_ihdr), huge.begin() + 16);
  {
    // CRC-32 of "IHDR" + data, written big-endian after the data.
    std::uint32_t crc = 0xffffffff;
    // Bitwise CRC, lowest bit first. The term 0u - (crc & 1u) is all ones when the bit shifted out
    // is 1 and zero otherwise, so the polynomial is applied without a branch.
    auto feed = [&](std::uint8_t b) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    };
    // A PNG checksum covers the chunk type and data but not the length: bytes 12 to 28, which is 4
    // + 13 = 17 bytes.
    for (int i = 12; i < 29; ++i) feed(huge[static_cast<std::size_t>(i)]);
    crc ^= 0xffffffff;
    // Shifts of 24, 16, 8 and 0 put the highest byte first, at 29. With a matching checksum the
    // file cannot be turned down for a checksum error, which leaves the claimed size to be
    // refused.
    for (int i = 0; i < 4; ++i)
      huge[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not a png", {'h', 'e', 'l', 'l', 'o'}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"truncated", truncated},
      {"bad header checksum", bad_crc},
      {"broken compressed data", bad_deflate},
      {"forged huge size", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = decode_png(c.bytes);
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.error.empty());
  }
}

TEST(Base64, KnownVectors) {
  // The plain texts run through lengths that leave 0, 1 and 2 bytes over after groups of three,
  // giving no pad, two pads and one. The last entry passes its length of 4, since a string built
  // from the bare literal would stop at the zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x3f", 4), "//4APw=="},
  };
  for (const auto& [plain, coded] : cases) {
    SCOPED_TRACE(coded);
    EXPECT_EQ(base64_encode(plain), coded);
    auto back = base64_decode(coded);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(std::string(back.value->begin(), back.value->end()), plain);
  }
}

TEST(Base64, RoundTripOfEveryByteValueAndOfAPng) {
  Bytes all;
  // 769 bytes hold each byte value at least three times, 256 places apart. As 256 leaves 1 when
  // divided by 3, those three land on the three different positions of a Base64 group.
  for (int i = 0; i < 256 * 3 + 1; ++i) all.push_back(static_cast<std::uint8_t>(i));
  auto back = base64_decode(base64_encode(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back.value, all);

  // Large enough to cross the codec's inner chunks (a few MiB, as a camera picture).
  Bytes big(3 * 1024 * 1024 + 4);
  // Adding i / 251 keeps the pattern from simply repeating after 256 bytes, so blocks put back in
  // the wrong order would not compare equal.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  std::string big_text = base64_encode(big);
  // 3145732 bytes round up to 1048578 groups, so 4194312 characters. Padding written at an inner
  // chunk border would make the text longer.
  EXPECT_EQ(big_text.size(), (big.size() + 2) / 3 * 4);
  // The size leaves 1 when divided by 3, so the final group holds just the last byte and must
  // equal that byte encoded alone, with two pads.
  EXPECT_EQ(big_text.substr(big_text.size() - 4), base64_encode(Bytes(big.end() - 1, big.end())));
  auto big_back = base64_decode(big_text);
  ASSERT_TRUE(big_back);
  EXPECT_TRUE(*big_back.value == big);

  // The stored avatar path: picture -> PNG -> Base64 text -> PNG -> picture.
  Texture t = Texture::filled(3, 2, 1, 2, 3, 4);
  auto text = base64_encode(*encode_png(t).value);
  auto png = base64_decode(text);
  ASSERT_TRUE(png);
  auto again = decode_png(*png.value);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value->pixels, t.pixels);
}

TEST(Base64, MalformedTextGivesAnErrorValue) {
  // Several entries are a multiple of four long, so the length cannot be what refuses them: the
  // line break and the middle pad sit in 8 characters, and the non-ASCII text is 4 bytes.
  const char* cases[] = {
      "Zg",         // length not a multiple of 4
      "Zg=",        //
      "Z===",       // three pads
      "====",       //
      "Z=g=",       // pad in the middle
      "Zm9v=Zm9",   //
      "Zm9v Yg==",  // a blank
      "Zm9v\nYg=",  // a line break
      "Zm-v",       // URL-safe alphabet is not ours
      "Zm_v",
      "Zm\xc3\xa9",  // not ASCII
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto r = base64_decode(text);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace engine
