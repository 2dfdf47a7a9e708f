#include "engine/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine {
namespace {

// OpenSSL takes int lengths: work in chunks well below that. Multiples of 3 bytes and 4
// characters, so that no padding appears before the last chunk.
constexpr std::size_t kEncodeChunk = 3 * 1024 * 1024;
constexpr std::size_t kDecodeChunk = 4 * 1024 * 1024;

bool in_alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.resize((bytes.size() + 2) / 3 * 4);
  std::size_t written = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kEncodeChunk) {
    std::size_t n = std::min(kEncodeChunk, bytes.size() - at);
    // EVP_EncodeBlock writes a terminating NUL after the text; the chunk's own room plus the
    // next chunk's first byte (or the string's own terminator) takes it.
    int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                              bytes.data() + at, static_cast<int>(n));
    written += static_cast<std::size_t>(len);
  }
  out.resize(written);
  return out;
}

std::string base64_encode(std::string_view bytes) {
  return base64_encode(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Decoded<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  using Result = Decoded<std::vector<std::uint8_t>>;
  if (text.size() % 4 != 0) return Result::fail("Base64 length is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  // OpenSSL reads '=' as zero bits anywhere and skips blanks, so the text is checked first.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!in_alphabet(text[i])) return Result::fail("not Base64 text");
  }
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size(); at += kDecodeChunk) {
    std::size_t n = std::min(kDecodeChunk, text.size() - at);
    int len = EVP_DecodeBlock(out.data() + written,
                              reinterpret_cast<const unsigned char*>(text.data() + at),
                              static_cast<int>(n));
    if (len < 0) return Result::fail("not Base64 text");
    written += static_cast<std::size_t>(len);
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(written - padding);
  return Result::ok(std::move(out));
}

}  // namespace engine
