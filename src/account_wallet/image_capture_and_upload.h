#pragma once
// A profile picture from the live camera: the photo button starts the camera (after asking for
// its permission) with a preview, and the next press takes the snapshot, shows it and uploads
// it through the profile panel.
//
//   TakePhoto();   // "Stop Photo": permission asked, camera started, preview shown
//   TakePhoto();   // "Take Photo": snapshot shown, uploaded, camera paused

#include <memory>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"

namespace account_wallet {

class ImageCaptureAndUpload : public engine::ComponentOf<ImageCaptureAndUpload> {
 public:
  engine::Ref<engine::RawImage> previewImage;
  engine::Ref<engine::Image> profile;
  bool isCapturing = false;
  engine::Ref<engine::Text> Stop;  // the photo button's label
  std::shared_ptr<const engine::Texture> Texture2d;

  void TakePhoto();
  void CapturePhoto();
  void StartCameraCapture();
  void Convert();
  engine::Sprite ConvertTextureToSprite(std::shared_ptr<const engine::Texture> texture);
  engine::Task<> RequestCameraPermission();

  // The camera is opened at the screen's size.
  int screen_width = 1920;
  int screen_height = 1080;
};

}  // namespace account_wallet
