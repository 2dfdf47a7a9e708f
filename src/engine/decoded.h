#pragma once
// Decoded<T>: the result of reading untrusted bytes (a picture, Base64 text). It holds either
// the value or a short error text; nothing is thrown.
//
//   auto png = decode_png(bytes);
//   if (!png) { log::warning("picture: " + png.error); return; }
//   use(*png.value);

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
struct Decoded {
  std::optional<T> value;
  std::string error;  // empty when value holds

  static Decoded ok(T v) { return Decoded{std::move(v), {}}; }
  static Decoded fail(std::string why) { return Decoded{std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
};

}  // namespace engine
