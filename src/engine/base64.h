#pragma once
// Base64 with the standard alphabet, padded with '=', through OpenSSL. Pictures travel to the
// server and into the preference store this way. Decoding is strict: no line breaks, no
// blanks, '=' only as the last one or two characters of a text whose length is a multiple of
// four; anything else gives an error value.
//
//   std::string text = base64_encode(png_bytes);
//   auto bytes = base64_decode(text);   // bytes.value holds the PNG again

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decoded.h"

namespace engine {

std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);
Decoded<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace engine
