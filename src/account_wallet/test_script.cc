/*
 * Takes a profile picture from the gallery or the camera and hands it to the places that show or
 * send it. open starts the picker and turns the picked file into the message and bytes that
 * imageHandle expects. imageHandle checks the announced size, decodes the bytes, and only then
 * changes the images, the profile panel and the session, so a refused picture leaves all of them
 * as they were.
 */
#include "account_wallet/test_script.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "account_wallet/main_panel_api.h"
#include "account_wallet/picture_rules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace account_wallet {

namespace {

// The width and height of the picker's message, or none when it is not that JSON.
bool read_size(const std::string& message, int& width, int& height) {
  auto tree = net::json_tree(message);
  if (!tree) return false;
  const nlohmann::json& root = tree.value;
  const nlohmann::json* first = nullptr;
  // Accepts both a list, of which only the first entry counts, and a bare object; an empty list is
  // refused.
  if (root.is_array() && !root.empty()) first = &root[0];
  if (root.is_object()) first = &root;
  if (!first || !first->is_object()) return false;
  auto w = first->find("width");
  auto h = first->find("height");
  // Both sides must be JSON integers: 640 passes, while "640" in quotes or 640.0 is refused.
  if (w == first->end() || h == first->end() || !w->is_number_integer() ||
      !h->is_number_integer())
    return false;
  // Read as long long so that the range is tested before the narrowing to int; a side of
  // 5000000000 would not fit an int.
  const long long lw = w->get<long long>();
  const long long lh = h->get<long long>();
  if (lw <= 0 || lh <= 0 || lw > kMaxPictureSide || lh > kMaxPictureSide) return false;
  width = static_cast<int>(lw);
  height = static_cast<int>(lh);
  return true;
}

}  // namespace

void TestScript::openGallery() { open(static_cast<int>(engine::PictureSource::kGallery)); }
void TestScript::openCamera() { open(static_cast<int>(engine::PictureSource::kCamera)); }

void TestScript::open(int source) {
  engine::PickRequest request;
  request.source = static_cast<engine::PictureSource>(source);
  request.title = "Select an image";
  request.mime_type = "image/*";
  // The callback holds a Ref instead of this, as the component may be gone by the time the picker
  // answers.
  engine::Ref<TestScript> self(this);
  engine().shared<engine::Platform>().picker->pick(request, [self](engine::PickResult result) {
    if (!self || result.status != engine::PickResult::Status::kPicked) return;
    // The device's picker gives a file; hand it over as the plugin would.
    auto texture = load_picked_file(result.path);
    if (!texture) return;
    std::ifstream in(result.path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A picture of 640 by 480 gives [{"width":640,"height":480}], the form read_size takes apart.
    const std::string message = "[{\"width\":" + std::to_string(texture.value->width) +
                                ",\"height\":" + std::to_string(texture.value->height) + "}]";
    self->imageHandle(message, bytes);
  });
}

void TestScript::imageHandle(const std::string& message, std::span<const std::uint8_t> data) {
  int width = 0, height = 0;
  if (!read_size(message, width, height)) {
    engine::log::warning("camera picture refused: unreadable size");
    return;
  }
  auto texture = decode_picture(data);
  if (!texture) {
    engine::log::warning("camera picture refused: " + texture.error);
    return;
  }
  Quorvanta::Manager* session = session_through_controller(engine(), "camera picture");
  MainPanelAPI* panel = MainPanelAPI::Instance(engine());
  if (!panel) engine::log::warning("camera picture: no profile panel in this scene, not uploaded");
  // From here on one shared texture serves the raw image, the panel and the sprites, so it is not
  // copied for each of them.
  Texture2d = share(std::move(*texture.value));
  if (rawImage) rawImage->set_texture(Texture2d);
  if (panel) panel->OnAvatarUpdate(Texture2d);
  engine::Sprite sprite = engine::Sprite::whole(Texture2d, {0, 0});
  if (mImage) mImage->set_sprite(sprite);
  if (profile) profile->set_sprite(sprite);
  if (session) session->Avatar_Img = png_base64(*Texture2d);
}

}  // namespace account_wallet
