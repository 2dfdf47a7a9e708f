#pragma once
// A profile picture from the camera-and-gallery picker: the picker hands over a JSON text
// whose first entry holds the picture's width and height, and the encoded picture bytes
// (imageHandle); the picture is shown and uploaded through the profile panel.
//
//   imageHandle(R"([{"width":640,"height":480}])", png_bytes);

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"

namespace account_wallet {

class TestScript : public engine::ComponentOf<TestScript> {
 public:
  engine::Ref<engine::Image> mImage, profile;
  engine::Ref<engine::RawImage> rawImage;
  std::shared_ptr<const engine::Texture> Texture2d;

  void openGallery();
  void openCamera();
  // The picker's picture receiver.
  void imageHandle(const std::string& message, std::span<const std::uint8_t> data);

 private:
  void open(int source);
};

}  // namespace account_wallet
