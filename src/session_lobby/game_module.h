#pragma once
// What the client keeps of the in-lobby bet game and the other games: the home scene's
// module object with the player's-picture and banner downloads that the profile object uses,
// the bet game's cancel request and its controller switch, the chooser of the other games'
// place-bet addresses, and two holders without behaviour.
//
//   // after setting the shared picture state's IsProfileImage and CountImage:
//   if (auto* module = Quorvanta::GameModule::Instance(engine))
//     module->DownloadImage(row.profile_pic, engine::Ref<engine::Image>(profile_pic));
//
// The downloads run as steps of the module itself, so they end with the home scene.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"

namespace engine {
class Engine;
}

namespace Quorvanta {

// Empty: kept for the bet game, whose logic is not part of this client.
struct GetActiveGames {};

struct SocketdDetails {
  engine::Ref<engine::GameObject> SocketController;  // the bet game's connection object
  engine::Ref<engine::Text> OnLieBetDemi, DragonText, TieText, TigerText;
  engine::Ref<engine::GameObject> LossConnection;
};

// The bet table's own-player widgets that the main menu and the profile object write.
struct GetActiveGameDetails {
  engine::Ref<engine::Image> thisProfileImage;
  engine::Ref<engine::Text> thisProfilename, thisWallet, WiningAmount;
};

class GameModule : public engine::ComponentOf<GameModule> {
 public:
  // The module of the current home scene, or nullptr.
  static GameModule* Instance(engine::Engine& engine);

  GetActiveGames getActiveGame;
  GetActiveGameDetails GetActiveGameDetail;
  SocketdDetails SocketdDetail;
  engine::Ref<engine::GameObject> MainController;  // the module's own object
  int count = 0;                                   // not used by this client
  // The picture counter lives with the profile picture state (common::ProfilePictureState),
  // which the avatar update and game button 13 set.

  // Shows the bet game's connection object.
  void OnGetActiveGame();
  // Bound to the bet game's cancel control.
  void OnCancelBet();
  // The player's picture from "data/post/" into `img` while the profile picture state lets
  // it through; also the profile object's and the withdrawal screen's pictures.
  void DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img);
  // One banner from "uploads/banner/" into `img`.
  void DownloadImageBanner(std::string ProfileAvatar, engine::Ref<engine::Image> img);

 protected:
  void awake() override;

 private:
  engine::Task<> PostCancelBet();
  engine::Task<> download_image(std::string ProfileAvatar, engine::Ref<engine::Image> img);
  engine::Task<> download_banner(std::string ProfileAvatar, engine::Ref<engine::Image> img);
};

class UrlManager : public engine::ComponentOf<UrlManager> {
 public:
  static UrlManager* Instance(engine::Engine& engine);

  std::string UrlBetPlace;                    // the chosen place-bet address
  engine::Ref<engine::GameObject> Mgss;       // the last message object touched
  std::vector<engine::Ref<engine::GameObject>> Mgs;  // message objects, each with a label

  // Bound to the bet game's controls with the game's index.
  void OnUrlManagerBet(int index);
  void ClearMgs();

 protected:
  void awake() override;

 private:
  engine::GameObject* message(int index) const;
};

// A seat widget of the bet game: fills its references when created, nothing else.
class GameProfileDragon : public engine::ComponentOf<GameProfileDragon> {
 public:
  engine::Ref<engine::Image> ProfileImage;
  engine::Ref<engine::Text> Profilename;
  engine::Ref<engine::Text> Wallet;
  engine::Ref<engine::Image> AvatarFlick;

 protected:
  void awake() override;
};

// The other games' history: no fields, no behaviour.
class HistroyManager : public engine::ComponentOf<HistroyManager> {};

}  // namespace Quorvanta
