#pragma once
// Pictures from the API host: a GET of folder + file name (no "Token" header), or of an absolute
// address the server hands out (a QR code), decoded by content (PNG or JPEG, at most 8192 on a
// side) into a texture and shown as a sprite over the whole texture, pivot at the lower-left corner unless
// the caller says otherwise. After each download, when the process's paged memory is above
// 1 GiB, a garbage collection is requested; the banner, QR-code and avatar-grid downloads
// switch that off.
//
//   engine::Task<> Home::show_picture() {
//     common::PictureResult pic =
//         co_await common::download_picture(&engine(), "data/post/", session.ImgId);
//     if (!pic.ok() || !profilepic) co_return;
//     profilepic->set_sprite(*pic.sprite);
//   }
//
// The file name comes from the server, so it must be one plain path segment: a name holding
// "/", "\", "..", "?", "#", ":" (a scheme) or a control character is refused with a diagnostic
// line and nothing is fetched. Other bytes are percent-encoded. An empty name is a record
// without a picture: nothing is fetched and nothing logged, and the result says `no_picture`.
// An absolute address is fetched unchanged, but only an http or https address with a host and
// without blanks or control characters, and plain http only where the deployment allows it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/picture.h"
#include "engine/task.h"

namespace common {

inline constexpr std::uint64_t kPictureMemoryLimit = 1ull << 30;  // 1 GiB of paged memory

struct PictureOptions {
  engine::Vec2 pivot{0, 0};
  // Request a garbage collection after the download when memory is above the limit.
  bool memory_rule = true;
};

struct PictureResult {
  std::optional<engine::Sprite> sprite;
  std::string error;  // why there is none: refused name, transfer, or decoding
  bool no_picture = false;  // the name was empty: nothing to fetch, nothing went wrong

  bool ok() const { return sprite.has_value(); }
};

// True for a server file name that may be put into a picture address.
bool is_safe_file_name(std::string_view name);
// `name` as one URL path segment: letters, digits and "-._~" stay, every other byte is %XX.
std::string encode_path_segment(std::string_view name);

// True for an absolute picture address that may be fetched as it stands.
bool is_picture_address(std::string_view url, bool allow_plain_http);

engine::Task<PictureResult> download_picture(engine::Engine* engine, std::string folder,
                                             std::string file_name, PictureOptions options = {});
// The picture at `url` (a whole address), with the same decoding and memory rule.
engine::Task<PictureResult> download_picture_at(engine::Engine* engine, std::string url,
                                                PictureOptions options = {});

}  // namespace common
