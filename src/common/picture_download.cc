#include "common/picture_download.h"

#include <memory>
#include <span>

#include "common/backend.h"
#include "common/memory_rule.h"
#include "engine/log.h"
#include "engine/png_codec.h"

namespace common {

bool is_safe_file_name(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c == '/' || c == '\\' || c == '?' || c == '#' || c == ':') return false;
  }
  return true;
}

std::string encode_path_segment(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

engine::Task<PictureResult> download_picture(engine::Engine* engine, std::string folder,
                                             std::string file_name, PictureOptions options) {
  PictureResult result;
  if (!is_safe_file_name(file_name)) {
    // The name itself is not logged: it came from the server and may be anything.
    result.error = "refused picture name";
    engine::log::debug("RES_Check + picture under " + folder + " not fetched: " + result.error);
    co_return result;
  }
  Backend& backend = engine->shared<Backend>();
  if (!backend.http) {
    result.error = "no HTTP client";
    co_return result;
  }
  std::shared_ptr<net::HttpClient> http = backend.http;
  std::string url = backend.settings.api_base + folder + encode_path_segment(file_name);
  auto transfer = http->get(std::move(url));
  net::HttpResult got = co_await std::move(transfer);

  if (!got.ok()) {
    result.error = got.error;
  } else {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(got.body.data());
    engine::Decoded<engine::Texture> texture =
        engine::decode_png(std::span<const std::uint8_t>(bytes, got.body.size()));
    if (texture) {
      auto shared = std::make_shared<const engine::Texture>(std::move(*texture.value));
      result.sprite = engine::Sprite::whole(std::move(shared), options.pivot, file_name);
    } else {
      result.error = "not a picture: " + texture.error;
    }
  }
  if (!result.ok())
    engine::log::debug("RES_Check + picture " + folder + file_name + " failed: " + result.error);
  if (options.memory_rule) apply_memory_rule(*engine);
  co_return result;
}

}  // namespace common
