#pragma once
// The per-document gallery picker of the bank and KYC forms: it keeps the picked file's path
// and picture, which those forms upload on submit; nothing is sent from here. When its object
// first becomes active it also pre-fills the bank and KYC input fields from the session and
// shows the document pictures the session holds as Base64 PNG text.

#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "session_lobby/manager.h"

namespace account_wallet {

class UiControl : public engine::ComponentOf<UiControl> {
 public:
  std::string Path;  // the picked file; empty when none
  engine::Ref<engine::RawImage> rawImage;
  std::shared_ptr<const engine::Texture> Texture2d;
  Quorvanta::Manager* data = nullptr;  // the app's record when left unset
  engine::Ref<engine::RawImage> passbookimg, panimg, adhaarimg;
  engine::Ref<engine::InputField> bankname, accountholdername, accountnumber, ifsccode,
      pandetails, adhaardetails;

  void OpenGallery();

 protected:
  void awake() override;
};

// The gallery pick every picker of the account screens makes: the storage permission asked
// for without waiting, the picker opened with "Select an image" and "image/*"; `picked` gets
// the chosen file's path, and nothing happens without one.
void pick_from_gallery(engine::Engine& engine, engine::Ref<engine::Component> owner,
                       std::function<void(const std::string& path)> picked);

}  // namespace account_wallet
