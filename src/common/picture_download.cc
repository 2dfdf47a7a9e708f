/*
 * Downloads a picture and turns it into a sprite, either from a server folder plus file name or
 * from an absolute address. Each entry point first checks the server-supplied part, then awaits
 * the shared fetch, which does the GET, the decoding and the optional memory rule. Failures come
 * back as error text in the result.
 */
#include "common/picture_download.h"

#include <memory>
#include <span>

#include "common/backend.h"
#include "common/memory_rule.h"
#include "engine/log.h"
#include "engine/picture_codec.h"
#include "net/http_url.h"

namespace common {

// Keeps the name a single path segment: separators, "?", "#", ":" and control characters are
// refused, as is ".." anywhere, so "a..png" fails too. Spaces and non-ASCII bytes pass and are
// left to the encoding step.
bool is_safe_file_name(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c == '/' || c == '\\' || c == '?' || c == '#' || c == ':') return false;
  }
  return true;
}

// Percent-encodes byte by byte: a space is 0x20, so "my pic.png" becomes "my%20pic.png", and a
// multi-byte UTF-8 character becomes several escapes. Reading bytes as unsigned keeps c >> 4
// within 0 to 15, a valid index into kHex.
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

// Blanks, control characters and non-ASCII bytes are refused before parsing; such an address must
// arrive already encoded.
bool is_picture_address(std::string_view url, bool allow_plain_http) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  const auto parsed = net::parse_http_url(url);
  return parsed && (parsed->tls || allow_plain_http);
}

namespace {

// The GET, the decoding and the memory rule, shared by both kinds of picture address.
// `what` names the picture in diagnostic lines.
engine::Task<PictureResult> fetch_picture(engine::Engine* engine, std::string url,
                                          std::string what, std::string sprite_name,
                                          PictureOptions options) {
  PictureResult result;
  Backend& backend = engine->shared<Backend>();
  if (!backend.http) {
    result.error = "no HTTP client";
    co_return result;
  }
  // This copy keeps the client alive across the wait, even if the backend's pointer is replaced
  // meanwhile. The engine is held as a plain pointer and must outlive the task.
  std::shared_ptr<net::HttpClient> http = backend.http;
  auto transfer = http->get(std::move(url));
  net::HttpResult got = co_await std::move(transfer);

  if (!got.ok()) {
    result.error = got.error;
  } else {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(got.body.data());
    engine::Decoded<engine::Texture> texture =
        engine::decode_picture(std::span<const std::uint8_t>(bytes, got.body.size()));
    if (texture) {
      // The sprite shares ownership of the texture, so the pixels outlive this function.
      auto shared = std::make_shared<const engine::Texture>(std::move(*texture.value));
      result.sprite = engine::Sprite::whole(std::move(shared), options.pivot, sprite_name);
    } else {
      result.error = "not a picture: " + texture.error;
    }
  }
  if (!result.ok()) engine::log::debug("RES_Check + picture " + what + " failed: " + result.error);
  // Runs after failed downloads and failed decoding too, but not when there was no client.
  if (options.memory_rule) apply_memory_rule(*engine);
  co_return result;
}

}  // namespace

engine::Task<PictureResult> download_picture(engine::Engine* engine, std::string folder,
                                             std::string file_name, PictureOptions options) {
  if (file_name.empty()) {
    PictureResult result;
    // An empty name is not a failure: the flag lets callers tell it from an error, and nothing is
    // logged.
    result.no_picture = true;
    co_return result;
  }
  if (!is_safe_file_name(file_name)) {
    // The name itself is not logged: it came from the server and may be anything.
    PictureResult result;
    result.error = "refused picture name";
    engine::log::debug("RES_Check + picture under " + folder + " not fetched: " + result.error);
    co_return result;
  }
  // Only the file name is encoded; the folder is appended as written, so it must already be fit
  // for a URL.
  std::string url = engine->shared<Backend>().settings.api_base + folder +
                    encode_path_segment(file_name);
  // Built before file_name is moved into the call, where the unencoded name becomes the sprite's
  // name.
  std::string what = folder + file_name;
  co_return co_await fetch_picture(engine, std::move(url), std::move(what), std::move(file_name),
                                   options);
}

engine::Task<PictureResult> download_picture_at(engine::Engine* engine, std::string url,
                                                PictureOptions options) {
  if (!is_picture_address(url, engine->shared<Backend>().settings.allow_plain_http)) {
    // Nor is this address: it came from the server.
    PictureResult result;
    result.error = "refused picture address";
    engine::log::debug("RES_Check + picture address not fetched: " + result.error);
    co_return result;
  }
  // The fixed phrase stands in for the address in log lines, and the sprite gets an empty name.
  co_return co_await fetch_picture(engine, std::move(url), "at an absolute address", {}, options);
}

}  // namespace common
