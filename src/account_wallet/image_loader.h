#pragma once
// Gallery pickers that upload at once: the profile picture, and the Aadhaar, PAN and passbook
// pictures. After a document upload the session is refreshed from "api/User/profile"
// (updateCurrentPackage). The profile picture upload reads its reply: "Successfuly Updated"
// on 200, the server's message otherwise.

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"

namespace account_wallet {

class ImageLoader : public engine::ComponentOf<ImageLoader> {
 public:
  engine::Ref<engine::Image> imageUI, profileimg;
  std::shared_ptr<const engine::Texture> Texture2d;
  Quorvanta::Manager* CurrentPackage = nullptr;  // the app's record when left unset
  engine::Ref<engine::RawImage> img;
  engine::Ref<engine::GameObject> avatarpanel;

  void LoadImage();
  void LoadImageforAdhaar();
  void LoadImageforpan();
  void LoadImageforpassbook();
  void avatarclose();
  void showtoastmessage(std::string message);

  void OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D);
  void OnAdhaarUpdate(std::shared_ptr<const engine::Texture> texture2D);
  void OnPanUpate(std::shared_ptr<const engine::Texture> texture2D);
  void OnPassBookUpdate(std::shared_ptr<const engine::Texture> texture2D);

  engine::Task<> PostAvatar(std::shared_ptr<const engine::Texture> texture2d, std::string Name,
                            std::string Phone);
  engine::Task<> PostAdhaar(std::shared_ptr<const engine::Texture> texture2d);
  engine::Task<> PostPan(std::shared_ptr<const engine::Texture> texture2d);
  engine::Task<> PostPassbook(std::shared_ptr<const engine::Texture> texture2d);
  // Id: the mobile number kept under "Mymobile".
  engine::Task<> updateCurrentPackage(std::string Id);

  static constexpr const char* kUpdated = "Successfuly Updated";

 protected:
  void awake() override;

 private:
  enum class Document { kAadhaar, kPan, kPassbook };
  void pick_document(Document which);
  engine::Task<> post_document(Document which, std::string base64);
};

}  // namespace account_wallet
