/*
 * Fills the avatar grid with one tile per name and keeps track of the selected one. awake
 * registers the grid as the shared instance, clones the tiles, connects their buttons and starts a
 * picture download for each. The SelectionAvatarnumber on a tile finds the grid through that
 * instance and changes the visible mark and IndexSelect together. The profile object and its list
 * of names must be there before awake runs, because the names are read only once.
 */
#include "account_wallet/select_avatar.h"

#include <utility>

#include "account_wallet/profile_details.h"
#include "common/app_instance.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"

namespace account_wallet {

SelectAvatar* SelectAvatar::Instance(engine::Engine& engine) {
  return common::instance<SelectAvatar>(engine);
}

void SelectAvatar::awake() {
  common::set_instance(engine(), this);
  auto* profile = Profile::ProfileDetails::Instance(engine());
  if (!profile) {
    engine::log::warning("avatar grid: no profile object in this scene, no avatars listed");
    return;
  }
  if (!Prefab) {
    engine::log::warning("avatar grid: no tile template");
    return;
  }
  const std::vector<std::string> names = profile->ProfileAPI.avatar;
  for (std::size_t i = 0; i < names.size(); ++i) {
    engine::GameObject& tile = engine().instantiate(*Prefab, Parent.get());
    tile.set_active(true);
    Go = engine::Ref<engine::GameObject>(tile);
    AvatarList.push_back(Go);
    auto* number = tile.get_component<SelectionAvatarnumber>();
    if (!number) number = &tile.add_component<SelectionAvatarnumber>();
    number->Index = static_cast<int>(i);
    number->Name = names[i];
    if (auto* button = tile.get_component<engine::Button>()) {
      // The handler holds a Ref and tests it, so a click after the component is gone does nothing.
      engine::Ref<SelectionAvatarnumber> target(number);
      button->on_click().connect([target] {
        if (target) target->OnSelected();
      });
    }
    NameList.push_back(names[i]);
    engine::GameObject* picture = tile.child(1);
    start_step(DownloadImage(names[i], picture ? picture->get_component<engine::Image>() : nullptr));
  }
}

void SelectAvatar::show_mark(int index) {
  for (std::size_t i = 0; i < AvatarList.size(); ++i) {
    engine::GameObject* tile = AvatarList[i].get();
    if (!tile || !tile->child(0)) continue;
    // An index that no tile has, such as -1, hides the mark on all of them.
    tile->child(0)->set_active(static_cast<int>(i) == index);
  }
}

engine::Task<> SelectAvatar::DownloadImage(std::string ProfileAvatar,
                                           engine::Ref<engine::Image> img) {
  // The grid can be destroyed while the download is awaited, so members are touched only after
  // this reference has been tested.
  engine::Ref<SelectAvatar> self(this);
  common::PictureOptions options;
  options.memory_rule = false;
  common::PictureResult pic =
      co_await common::download_picture(&engine(), "data/post/", std::move(ProfileAvatar), options);
  if (!self || !pic.ok()) co_return;
  texture2Ds.push_back(pic.sprite->texture);
  // Without an image the texture is still kept in texture2Ds; only the display is skipped.
  if (img) img->set_sprite(*pic.sprite);
}

void SelectionAvatarnumber::on_enable() {
  engine().invoke(SelectAvatar::kResetSeconds, [this] { Let(); },
                  engine::Ref<engine::Component>(this));
}

void SelectionAvatarnumber::Let() {
  SelectAvatar* grid = SelectAvatar::Instance(engine());
  if (!grid) return;
  grid->show_mark(0);
  grid->IndexSelect = 0;
}

void SelectionAvatarnumber::OnSelected() {
  SelectAvatar* grid = SelectAvatar::Instance(engine());
  if (!grid) return;
  grid->show_mark(Index);
  grid->IndexSelect = Index;
}

}  // namespace account_wallet
