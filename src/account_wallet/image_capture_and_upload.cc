#include "account_wallet/image_capture_and_upload.h"

#include <utility>

#include "account_wallet/main_panel_api.h"
#include "account_wallet/picture_rules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sprite_renderer.h"

namespace account_wallet {

void ImageCaptureAndUpload::TakePhoto() {
  if (isCapturing) {
    engine::log::debug("False");
    CapturePhoto();
    if (Stop) Stop->set_text("Take Photo");
  } else {
    start_step(RequestCameraPermission());
    if (Stop) Stop->set_text("Stop Photo");
  }
}

engine::Task<> ImageCaptureAndUpload::RequestCameraPermission() {
  engine::Ref<ImageCaptureAndUpload> self(this);
  auto answer = engine().shared<engine::Platform>().permissions->request(
      engine::Permission::kCamera);
  const bool granted = co_await std::move(answer);
  if (!self) co_return;
  if (granted) {
    engine::log::debug("Camera permission granted.");
    StartCameraCapture();
  } else {
    engine::log::error("Camera permission denied.");
  }
}

void ImageCaptureAndUpload::StartCameraCapture() {
  engine::CameraDevice& camera = *engine().shared<engine::Platform>().camera;
  if (camera.device_count() == 0 || !camera.start(screen_width, screen_height)) {
    engine::log::error("No camera found on the device.");
    return;
  }
  if (previewImage) {
    if (auto frame = camera.frame()) previewImage->set_texture(share(std::move(*frame)));
  }
  isCapturing = true;
}

void ImageCaptureAndUpload::CapturePhoto() {
  if (!isCapturing) return;
  engine::CameraDevice& camera = *engine().shared<engine::Platform>().camera;
  camera.pause();
  std::optional<engine::Texture> frame = camera.frame();
  if (!frame || !frame->valid() || frame->width > kMaxPictureSide ||
      frame->height > kMaxPictureSide) {
    engine::log::warning("camera snapshot refused: no usable picture");
    isCapturing = false;
    return;
  }
  Texture2d = share(std::move(*frame));
  if (previewImage) previewImage->set_texture(Texture2d);
  if (MainPanelAPI* panel = MainPanelAPI::Instance(engine()))
    panel->OnAvatarUpdate(Texture2d);
  else
    engine::log::warning("camera snapshot: no profile panel in this scene, not uploaded");
  Convert();
  isCapturing = false;
  if (Quorvanta::Manager* session = session_through_controller(engine(), "camera snapshot"))
    session->Avatar_Img = png_base64(*Texture2d);
}

void ImageCaptureAndUpload::Convert() {
  engine::Sprite sprite = ConvertTextureToSprite(Texture2d);
  if (profile) profile->set_sprite(sprite);
  if (auto* renderer = game_object().get_component<engine::SpriteRenderer>())
    renderer->set_sprite(sprite);
}

engine::Sprite ImageCaptureAndUpload::ConvertTextureToSprite(
    std::shared_ptr<const engine::Texture> texture) {
  return engine::Sprite::whole(std::move(texture), {0.5f, 0.5f});
}

}  // namespace account_wallet
