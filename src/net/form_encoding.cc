/*
 * Builds form bodies byte by byte, copying a small set of characters and writing the rest as an
 * escape.
 */
#include "net/form_encoding.h"

namespace net {

namespace {

bool kept_as_is(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '*' || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string form_escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (kept_as_is(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High four bits first: '&' is 0x26, so the digits are 2 and 6, giving %26. The unsigned c
      // keeps both indexes within 0 to 15.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string form_encode(const FormFields& fields) {
  std::string out;
  for (const FormField& f : fields) {
    if (!out.empty()) out += '&';
    out += form_escape(f.name);
    out += '=';
    out += form_escape(f.value);
  }
  return out;
}

}  // namespace net
