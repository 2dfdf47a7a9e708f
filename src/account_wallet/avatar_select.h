#pragma once
// The avatar choice of the session's avatar names: a grid of tiles (the picture on each tile's
// first child); the chosen avatar's picture becomes the profile picture, is uploaded as the
// profile picture and is kept on the device under "ProfileImage" (Base64 PNG text).

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"

namespace account_wallet {

inline constexpr const char* kProfileImageKey = "ProfileImage";

class AvatarSelect : public engine::ComponentOf<AvatarSelect> {
 public:
  std::vector<std::string> avatarname;
  engine::Ref<engine::GameObject> avatar;  // template tile: a button, the image on child 0
  engine::Ref<engine::GameObject> content;
  Quorvanta::Manager* data = nullptr;  // the app's record when left unset
  std::string avatarnametochange;
  std::shared_ptr<const engine::Texture> texture2d;
  engine::Ref<engine::Image> profileimg, img;
  std::vector<engine::Ref<engine::Image>> images;

  void confirm();
  void avataringname(engine::GameObject& go);
  void LoadProfileImage();
  void UpdateProfileImage(std::shared_ptr<const engine::Texture> texture);
  void OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D);

  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> image);
  engine::Task<> PostAvatar(std::shared_ptr<const engine::Texture> texture, std::string Name,
                            std::string Phone);
  engine::Task<> updatedata();
  engine::Task<> Close();

  static constexpr double kCloseSeconds = 1.2;

 protected:
  void awake() override;
};

}  // namespace account_wallet
