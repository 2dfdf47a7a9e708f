#pragma once
// The picture rules the account screens share: a picked file read from the device and decoded,
// a picture turned into the Base64 PNG text the server and the preference store take, and the
// profile picture upload that the gallery, the camera and the avatar choice all send.
//
//   engine::Decoded<engine::Texture> pic = account_wallet::load_picked_file(result.path);
//   if (!pic) return;                                  // already logged, nothing changes
//   std::string text = account_wallet::png_base64(*pic.value);
//
// A picture wider or higher than kMaxPictureSide is refused before its pixels are kept: a
// phone photo is far below it, a forged header is not. Nothing here logs picture data.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/decoded.h"
#include "engine/engine.h"
#include "engine/picture.h"
#include "engine/task.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

inline constexpr int kMaxPictureSide = static_cast<int>(engine::kMaxPictureSide);
// Largest picked file read into memory.
inline constexpr std::uintmax_t kMaxPickedFileBytes = 32u * 1024 * 1024;

// Decodes encoded picture bytes (PNG or JPEG) into a texture, refusing sides above
// kMaxPictureSide.
engine::Decoded<engine::Texture> decode_picture(std::span<const std::uint8_t> bytes);
// Reads the picked file at `path` ("file://" + path on the device) and decodes it. A failure
// writes one line without the path's content.
engine::Decoded<engine::Texture> load_picked_file(const std::string& path);
// The Base64 text (standard alphabet, padded) of the picture's PNG; empty when it cannot be
// encoded.
std::string png_base64(const engine::Texture& texture);
// The picture that Base64 PNG text holds, or none (empty, not Base64, not a PNG, too large).
std::shared_ptr<const engine::Texture> texture_from_base64(const std::string& text);

std::shared_ptr<const engine::Texture> share(engine::Texture texture);

// A player picture of "data/post/": the line "Res_Check_Profile_URL " with the address, then
// "DownloadImage In " or "Error: " with why; the memory rule after it. Pivot lower left.
engine::Task<std::optional<engine::Sprite>> download_post_picture(engine::Engine* engine,
                                                                  std::string name);

// The session record through the scene's GameController; nullptr (with a log line naming
// `who`) when there is none.
Quorvanta::Manager* session_through_controller(engine::Engine& engine, const char* who);

// The {message, code} reply of an upload.
struct UploadOutput {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(UploadOutput, message, code)

// The profile picture upload to "api/user/update_profile": user_id, token, name (the session's
// Name), mobile (its Mobile), profile_pic (the Base64 PNG).
engine::Task<Quorvanta::RestResult<UploadOutput>> post_profile_picture(engine::Engine* engine,
                                                                       std::string name,
                                                                       std::string mobile,
                                                                       std::string base64);

}  // namespace account_wallet
