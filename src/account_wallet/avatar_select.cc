#include "account_wallet/avatar_select.h"

#include <utility>

#include "account_wallet/picture_rules.h"
#include "account_wallet/session_refresh.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ui_button.h"

namespace account_wallet {

void AvatarSelect::awake() {
  if (!data) data = &engine().shared<Quorvanta::Manager>();
  avatarname = data->avatarimg;
  LoadProfileImage();
  if (!avatar) {
    if (!avatarname.empty()) engine::log::warning("avatar choice: no tile template");
    return;
  }
  for (const std::string& name : avatarname) {
    engine::GameObject& tile = engine().instantiate(*avatar, content.get());
    tile.set_name(name);
    tile.set_active(true);
    engine::GameObject* first = tile.child(0);
    engine::Ref<engine::Image> image(first ? first->get_component<engine::Image>() : nullptr);
    images.push_back(image);
    start_step(DownloadImage(name, image));
    if (auto* button = tile.get_component<engine::Button>()) {
      engine::Ref<AvatarSelect> self(this);
      engine::Ref<engine::GameObject> go(tile);
      button->on_click().connect([self, go] {
        if (self && go) self->avataringname(*go);
      });
    }
  }
}

void AvatarSelect::LoadProfileImage() {
  auto& prefs = *engine().shared<engine::Platform>().preferences;
  const std::string stored = prefs.get_string(kProfileImageKey);
  if (stored.empty()) return;
  auto texture = texture_from_base64(stored);
  if (!texture) {
    // A damaged value is left alone; the next choice overwrites it.
    engine::log::warning("stored profile picture could not be read, not shown");
    return;
  }
  UpdateProfileImage(std::move(texture));
}

void AvatarSelect::UpdateProfileImage(std::shared_ptr<const engine::Texture> texture) {
  engine::Sprite sprite = engine::Sprite::whole(std::move(texture), {0, 0});
  if (profileimg) profileimg->set_sprite(sprite);
  if (img) img->set_sprite(sprite);
}

engine::Task<> AvatarSelect::DownloadImage(std::string ProfileAvatar,
                                           engine::Ref<engine::Image> image) {
  engine::Ref<AvatarSelect> self(this);
  std::optional<engine::Sprite> sprite = co_await download_post_picture(&engine(), ProfileAvatar);
  if (!sprite) co_return;
  if (image) image->set_sprite(*sprite);
  // The avatar chosen before its picture came becomes the profile picture now.
  if (self && ProfileAvatar == avatarnametochange) UpdateProfileImage(sprite->texture);
}

void AvatarSelect::avataringname(engine::GameObject& go) {
  if (content) {
    for (std::size_t i = 0; i < content->child_count(); ++i) {
      engine::GameObject* first = content->child(i)->child(0);
      if (auto* image = first ? first->get_component<engine::Image>() : nullptr) {
        engine::Color c = image->color();
        c.a = 1;
        image->set_color(c);
      }
    }
  }
  avatarnametochange = go.name();
  engine::GameObject* first = go.child(0);
  auto* image = first ? first->get_component<engine::Image>() : nullptr;
  texture2d = image && image->sprite() ? image->sprite()->texture : nullptr;
  if (image) {
    engine::Color c = image->color();
    c.a = 0.5f;
    image->set_color(c);
  }
}

void AvatarSelect::confirm() {
  if (avatarnametochange.empty()) return;
  if (!texture2d) {
    // Chosen before its picture arrived: nothing to keep or send yet.
    engine::log::warning("avatar choice: the picture has not arrived yet, nothing sent");
    return;
  }
  std::string text = png_base64(*texture2d);
  if (text.empty()) return;
  auto& prefs = *engine().shared<engine::Platform>().preferences;
  prefs.set_string(kProfileImageKey, text);
  prefs.save();
  data->Avatar_Img = text;
  UpdateProfileImage(texture2d);
  OnAvatarUpdate(texture2d);
  start_step(Close());
}

void AvatarSelect::OnAvatarUpdate(std::shared_ptr<const engine::Texture> texture2D) {
  start_step(PostAvatar(std::move(texture2D), data->Name, data->Mobile));
}

engine::Task<> AvatarSelect::PostAvatar(std::shared_ptr<const engine::Texture> texture,
                                        std::string Name, std::string Phone) {
  engine::Ref<AvatarSelect> self(this);
  std::string text = texture ? png_base64(*texture) : std::string();
  auto result = co_await post_profile_picture(&engine(), std::move(Name), std::move(Phone),
                                              std::move(text));
  if (!self || !result.transfer.ok()) co_return;
  co_await updatedata();
}

engine::Task<> AvatarSelect::updatedata() {
  engine::Ref<AvatarSelect> self(this);
  engine::Engine* e = &engine();
  auto result = co_await post_session_refresh(e);
  if (!self || !result.ok()) co_return;
  if (result.reply->code != 200) {
    engine::log::debug("error" + result.transfer.error);
    co_return;
  }
  for (const Profile::UserDatum& row : result.reply->user_data) data->profilepic = row.profile_pic;
}

engine::Task<> AvatarSelect::Close() {
  engine::Ref<AvatarSelect> self(this);
  co_await engine::seconds(kCloseSeconds);
  if (self) game_object().set_active(false);
}

}  // namespace account_wallet
