#pragma once
// The main menu of the home scene: MainController switches the menu panels (Add, Shop,
// Share, History, Daily bonus) and the in-lobby bet game's canvases; each game button
// carries a Mainpanel with the game's index, which stores the index in the session record
// and loads the game's scene (or shows a coming-soon notice); PanelOff hides an object 2 s
// after it shows.
//
//   auto& b = menu.add_component<Quorvanta::Mainpanel>();
//   b.Index = 8;   // the Point Rummy lobby, "Join_Table"
//
// The account screens hang their panels on MainController::Instance(engine)->MainPanelDetial
// when they build their part of the home scene.

#include <string>
#include <vector>

#include "common/account_records.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

struct MainPanelDetials {
  engine::Ref<engine::GameObject> DailyBonus, History, Share, Profile;
};
struct WinNextStopDetails {
  std::vector<engine::Ref<engine::GameObject>> Cardorigin, CardAnim;
  engine::Ref<engine::GameObject> StopPanel, WaitingPanel, WinPanel;
  std::vector<engine::Sprite> sprites;
  engine::Sprite card;
};
struct BackDetails {
  engine::Ref<engine::GameObject> PanelBack;  // the leave confirmation
  bool YesNo_Bool = false;
  int Count = 0;
  std::string Name;  // the answer word
};
struct AddMoneyDetails {
  engine::Ref<engine::GameObject> PrefabCoin;  // row template
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> Go;          // the last row made
  std::vector<engine::Ref<engine::GameObject>> ListCoin;  // the rows shown
};
struct Bannerdetails {
  engine::Ref<engine::GameObject> BG_Banner;
  int NumberLess = 0;
  engine::Ref<engine::GameObject> Prefab, Parent;
};
struct MainMenuDetails {
  engine::Ref<engine::GameObject> First, Second;
};
struct PaymentgatewayDetails {
  engine::Ref<engine::GameObject> SubmitPanel, QRCodePanel;
  engine::Ref<engine::Text> Name, Amount;
};

class MainController : public engine::ComponentOf<MainController> {
 public:
  // The controller of the current home scene, or nullptr.
  static MainController* Instance(engine::Engine& engine);

  MainPanelDetials MainPanelDetial;
  engine::Ref<engine::GameObject> CanvasLogin, LogOutPanel;
  engine::Ref<engine::GameObject> CanvasGameplay, Gameplay, CanvasWin;
  engine::Ref<engine::GameObject> AddPanel;
  engine::Ref<engine::GameObject> TimerScript;
  engine::Ref<engine::GameObject> BetStop;
  WinNextStopDetails WinNextStopDetail;
  BackDetails BackDetail;
  AddMoneyDetails AddMoneyDetail;
  Bannerdetails Bannerdetal;
  engine::Ref<engine::GameObject> ComingSoonPanel;
  std::string NamePanel;  // the last menu panel opened
  common::PlanOutPuts PlanOutPut;
  // Held for the scene; nothing here acts on them.
  engine::Ref<engine::GameObject> AddChipPanel, StatementPanel, SettingPanel, MainPanel,
      CanvasMain;
  std::vector<engine::Sprite> Coin_Sprite;
  MainMenuDetails MainMenuDetail;
  PaymentgatewayDetails PaymentgatewayDetail;

  static constexpr int kAddRows = 20;

  // --- bound to the menu's controls ---
  void OnMainPanelBack();
  void namePanel(std::string name);
  void OnBack(int Index);
  void OnAddShopPanel(std::string name);
  void OnAddPanelBack();
  // Game button 13: the in-lobby bet game's canvases come up.
  void open_bet_game();

 protected:
  void awake() override;

 private:
  engine::Task<> plan_list();
  void replace_rows(std::size_t count);
  // One menu panel at a time: the ones open are closed before another opens.
  void close_menu_panels();
};

// One game button: stores the game's index in the session record and opens the game.
class Mainpanel : public engine::ComponentOf<Mainpanel> {
 public:
  int Index = 1;
  Manager* CurrentPackage = nullptr;  // the app's record when left unset
  std::string SevenUpDown = "7UpDown";
  std::string AndarBahar = "AndarBahar_NewSecene";
  std::string Baccarat = "Baccarat";
  std::string jointaleforrummy = "Join_Table";
  std::string dnt = "DNT";
  engine::Ref<engine::GameObject> comingsoon;  // this button's own notice

  void OnMaonPanel();
  void OnOffPanel();

  static constexpr double kNoticeSeconds = 2;

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Task<> own_notice();
};

// Hides Obj 2 s after its own object is enabled.
class PanelOff : public engine::ComponentOf<PanelOff> {
 public:
  engine::Ref<engine::GameObject> Obj;
  void Let();

 protected:
  void on_enable() override;
};

}  // namespace Quorvanta
