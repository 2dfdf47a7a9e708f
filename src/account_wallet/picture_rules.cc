/*
 * Decodes pictures from files and Base64 text, encodes them back to text, and sends or fetches
 * them through the server. Both load_picked_file and texture_from_base64 go through
 * decode_picture, so one set of limits holds for a picked file and for a stored text. A failure
 * comes back as a failed, empty or null value that the caller must test before using the picture.
 */
#include "account_wallet/picture_rules.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "common/backend.h"
#include "common/picture_download.h"
#include "engine/base64.h"
#include "engine/log.h"
#include "engine/picture_codec.h"
#include "engine/png_codec.h"
#include "session_lobby/game_controller.h"

namespace account_wallet {

engine::Decoded<engine::Texture> decode_picture(std::span<const std::uint8_t> bytes) {
  // PNG or JPEG by content; the decoders refuse a side above kMaxPictureSide before taking
  // any pixel memory.
  return engine::decode_picture(bytes);
}

engine::Decoded<engine::Texture> load_picked_file(const std::string& path) {
  // Logs the reason and hands it back in the result, so a refusal leaves one warning and callers
  // need not log again.
  auto fail = [](std::string why) {
    engine::log::warning("picked picture not used: " + why);
    return engine::Decoded<engine::Texture>::fail(std::move(why));
  };
  std::error_code ec;
  // The size is asked for first, so that an oversized file is refused without loading it. The
  // error_code form reports a missing file through ec instead of throwing, and size means nothing
  // until ec has been checked. The limit is inclusive: 33,554,432 bytes pass, one more is refused.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fail("file cannot be read");
  if (size > kMaxPickedFileBytes) return fail("file too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("file cannot be read");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  engine::Decoded<engine::Texture> texture = decode_picture(bytes);
  if (!texture) return fail(texture.error);
  return texture;
}

std::string png_base64(const engine::Texture& texture) {
  if (!texture.valid()) return {};
  auto png = engine::encode_png(texture);
  if (!png) {
    engine::log::warning("picture not encoded: " + png.error);
    return {};
  }
  return engine::base64_encode(*png.value);
}

std::shared_ptr<const engine::Texture> texture_from_base64(const std::string& text) {
  if (text.empty()) return nullptr;
  auto bytes = engine::base64_decode(text);
  if (!bytes) return nullptr;
  auto texture = decode_picture(*bytes.value);
  if (!texture) return nullptr;
  return share(std::move(*texture.value));
}

std::shared_ptr<const engine::Texture> share(engine::Texture texture) {
  return std::make_shared<const engine::Texture>(std::move(texture));
}

// The name is a copy held by the coroutine, so it stays valid across the wait.
engine::Task<std::optional<engine::Sprite>> download_post_picture(engine::Engine* engine,
                                                                  std::string name) {
  engine::log::debug("Res_Check_Profile_URL " +
                     engine->shared<common::Backend>().settings.api_base + "data/post/" + name);
  common::PictureResult pic = co_await common::download_picture(engine, "data/post/", name);
  if (!pic.ok()) {
    // A reply marked no_picture ends without an error line; both cases give nullopt.
    if (!pic.no_picture) engine::log::debug("Error: " + pic.error);
    co_return std::nullopt;
  }
  engine::log::debug("DownloadImage In ");
  co_return std::move(pic.sprite);
}

Quorvanta::Manager* session_through_controller(engine::Engine& engine, const char* who) {
  auto* controller = Quorvanta::GameController::Instance(engine);
  // A controller whose CurrentPackage is unset counts as no controller.
  if (!controller || !controller->CurrentPackage) {
    engine::log::warning(std::string(who) + ": no GameController in this scene, nothing done");
    return nullptr;
  }
  return controller->CurrentPackage;
}

engine::Task<Quorvanta::RestResult<UploadOutput>> post_profile_picture(engine::Engine* engine,
                                                                       std::string name,
                                                                       std::string mobile,
                                                                       std::string base64) {
  Quorvanta::RestRequest request{"api/user/update_profile"};
  request.form.add_user_id()
      .add_token()
      .add("name", std::move(name))
      .add("mobile", std::move(mobile))
      .add("profile_pic", std::move(base64));
  auto result = co_await Quorvanta::post_rest<UploadOutput>(engine, std::move(request));
  co_return result;
}

}  // namespace account_wallet
