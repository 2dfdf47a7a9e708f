#pragma once
// The avatar grid of the profile panel: one tile per avatar name of the profile object's
// latest reply, each with a selection mark (first child) and the avatar's picture (second
// child). The panel sends the selected avatar by name (MainPanelAPI::OnProfile_Image).
//
// Showing the grid selects the first avatar again: every tile that becomes enabled asks for
// the reset 0.2 s later (SelectionAvatarnumber::Let).

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"

namespace account_wallet {

class SelectAvatar : public engine::ComponentOf<SelectAvatar> {
 public:
  // The grid that woke last, or nullptr.
  static SelectAvatar* Instance(engine::Engine& engine);

  engine::Ref<engine::GameObject> Prefab;  // template tile: mark, then picture
  engine::Ref<engine::GameObject> Go;      // the tile made last
  std::vector<engine::Ref<engine::GameObject>> AvatarList;
  engine::Ref<engine::GameObject> Parent;
  int IndexSelect = 0;
  // Downloaded pictures in the order the downloads finished (not the tile order).
  std::vector<std::shared_ptr<const engine::Texture>> texture2Ds;
  std::vector<std::string> NameList;  // in tile order

  // Hides every mark and shows the one of tile `index`.
  void show_mark(int index);
  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img);

  static constexpr double kResetSeconds = 0.2;

 protected:
  void awake() override;
};

// On every tile of the grid.
class SelectionAvatarnumber : public engine::ComponentOf<SelectionAvatarnumber> {
 public:
  int Index = 0;
  std::string Name;

  // The grid's reset: the first tile selected.
  void Let();
  // The tile's button: this tile selected.
  void OnSelected();

 protected:
  void on_enable() override;
};

}  // namespace account_wallet
