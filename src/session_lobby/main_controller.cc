/*
 * Switches the home menu's panels and canvases, and turns a game button's index into a scene load,
 * a timed notice or the in-lobby bet game. The buttons reach the controller through
 * MainController::Instance, which relies on the registration done in its awake. The chosen index
 * travels to the next scene in the shared Manager record. The plan list is the one step that waits
 * for the server, and it opens its panel only after a good reply.
 */
#include "session_lobby/main_controller.h"

#include "common/app_instance.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ui_button.h"
#include "session_lobby/game_module.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

namespace {

// An empty Ref is skipped, so the handlers below may name panels that the scene never set.
void set_shown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

void set_scale(const engine::Ref<engine::GameObject>& object, float k) {
  if (object) object->set_local_scale({k, k, k});
}

}  // namespace

// --- MainController ---

MainController* MainController::Instance(engine::Engine& engine) {
  return common::instance<MainController>(engine);
}

// Registers this component as the one Instance returns. The sleep setting lives in the shared
// Platform record, not in the scene, and nothing in this class sets it back.
void MainController::awake() {
  common::set_instance(engine(), this);
  engine().shared<engine::Platform>().device.sleep_timeout = engine::kSleepNever;
}

void MainController::OnMainPanelBack() {
  set_shown(BackDetail.PanelBack, true);
  set_shown(CanvasWin, true);
}

// Stores the answer that OnBack compares with "Yes". It has to be called before OnBack, which
// otherwise acts on the previous answer.
void MainController::namePanel(std::string name) { BackDetail.Name = std::move(name); }

void MainController::open_bet_game() {
  set_shown(LogOutPanel, false);
  set_shown(CanvasLogin, false);
  set_shown(CanvasGameplay, true);
  set_shown(Gameplay, true);
  auto& picture = engine().shared<common::ProfilePictureState>();
  picture.CountImage = 7;
  set_shown(CanvasWin, true);
  GameModule* module = GameModule::Instance(engine());
  if (module) {
    module->OnGetActiveGame();
    if (module->GetActiveGameDetail.thisProfileImage)
      module->GetActiveGameDetail.thisProfileImage->set_sprite(picture.sSprite);
  }
  // Undoes the zero scale that OnBack gives these two panels; without it they would stay invisible
  // on a second visit even when active.
  set_scale(WinNextStopDetail.StopPanel, 1);
  set_scale(WinNextStopDetail.WaitingPanel, 1);
  set_scale(BetStop, 1);
}

// Closes the confirmation whatever the answer, and leaves the game only for "Yes" with Index 0.
// "No" just returns to the game; "Yes" with Index 1 also hides TimerScript but stops there. The
// comparison is case-sensitive.
void MainController::OnBack(int Index) {
  set_shown(BackDetail.PanelBack, false);
  BackDetail.YesNo_Bool = BackDetail.Name == "Yes";
  if (BackDetail.YesNo_Bool) set_shown(TimerScript, false);
  if (Index != 0 || !BackDetail.YesNo_Bool) return;
  // From here on the canvases that open_bet_game switched are set the other way round.
  set_shown(CanvasLogin, true);
  set_shown(LogOutPanel, true);
  set_shown(CanvasGameplay, false);
  set_shown(Gameplay, false);
  set_shown(CanvasWin, false);
  if (GameModule* module = GameModule::Instance(engine()))
    set_shown(module->SocketdDetail.SocketController, false);
  set_shown(WinNextStopDetail.StopPanel, false);
  set_shown(WinNextStopDetail.WaitingPanel, false);
  set_scale(WinNextStopDetail.StopPanel, 0);
  set_scale(WinNextStopDetail.WaitingPanel, 0);
}

// Rebuilds the list from scratch, so repeated opening does not pile up rows. The old rows go even
// when no template is set, and a count of 0 leaves the list empty.
void MainController::replace_rows(std::size_t count) {
  for (const auto& row : AddMoneyDetail.ListCoin)
    if (row) row->destroy();
  AddMoneyDetail.ListCoin.clear();
  if (!AddMoneyDetail.PrefabCoin) return;
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& row =
        engine().instantiate(*AddMoneyDetail.PrefabCoin, AddMoneyDetail.Parent.get());
    // A clone may copy the template's inactive state, so each row is switched on explicitly.
    row.set_active(true);
    AddMoneyDetail.Go = engine::Ref<engine::GameObject>(row);
    AddMoneyDetail.ListCoin.emplace_back(row);
  }
}

void MainController::close_menu_panels() {
  set_shown(AddPanel, false);
  set_shown(CanvasWin, false);
  set_shown(MainPanelDetial.Share, false);
  set_shown(MainPanelDetial.History, false);
  set_shown(MainPanelDetial.DailyBonus, false);
}

// The name is stored first because OnAddPanelBack decides by it later. A name that is not listed
// changes nothing else: open panels stay open.
void MainController::OnAddShopPanel(std::string name) {
  NamePanel = name;
  if (name == "Add" || name == "Shop" || name == "Share" || name == "History" ||
      name == "DailyBonus")
    close_menu_panels();
  if (name == "Add") {
    set_shown(AddPanel, true);
    set_shown(CanvasWin, true);
    replace_rows(kAddRows);
  } else if (name == "Shop") {
    // The other panels are already closed at this point, and AddPanel appears only when the reply
    // arrives; if the request fails, they all stay closed.
    start_step(plan_list());
  } else if (name == "Share") {
    set_shown(MainPanelDetial.Share, true);
  } else if (name == "History") {
    set_shown(MainPanelDetial.History, true);
  } else if (name == "DailyBonus") {
    set_shown(MainPanelDetial.DailyBonus, true);
  }
}

engine::Task<> MainController::plan_list() {
  RestRequest request("api/Plan");
  request.form.add_user_id().add_token();
  auto result = co_await post_rest<common::PlanOutPuts>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  // The stored plans are replaced before the code is checked, so a reply with another code
  // overwrites them too but leaves the panels alone.
  PlanOutPut = std::move(*result.reply);
  if (PlanOutPut.code != 200) co_return;
  set_shown(CanvasWin, true);
  set_shown(Gameplay, false);
  // One row per plan, built before the panel is shown so that it never appears with the rows of an
  // earlier opening.
  replace_rows(PlanOutPut.PlanDetails.size());
  set_shown(AddPanel, true);
}

// After "Add" the game view returns; after "Shop" it stays hidden, as plan_list left it.
void MainController::OnAddPanelBack() {
  set_shown(AddPanel, false);
  set_shown(CanvasWin, false);
  if (NamePanel == "Add") set_shown(Gameplay, true);
  if (NamePanel == "Shop") set_shown(Gameplay, false);
}

// --- Mainpanel ---

void Mainpanel::awake() {
  // A record set beforehand is kept. OnMaonPanel dereferences this pointer unchecked, so it must
  // be filled before the first press.
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
}

void Mainpanel::start() {
  if (auto* button = game_object().get_component<engine::Button>()) {
    const engine::Ref<Mainpanel> self(this);
    button->on_click().connect([self] {
      if (self) self->OnMaonPanel();
    });
  }
}

void Mainpanel::OnMaonPanel() {
  // An index such as -1 or 34 ends here, before the record is touched, so BetPlaceIndex keeps its
  // last value.
  if (Index < 0 || Index > 33) return;
  Manager& s = *CurrentPackage;
  auto load = [this, &s](int stored, const std::string& scene) {
    // Stored before the load, so the record already holds the index when the new scene reads it.
    s.BetPlaceIndex = stored;
    engine().load_scene(scene);
  };
  switch (Index) {
    case 0: load(0, SevenUpDown); break;
    case 1: load(1, AndarBahar); break;
    case 2: load(2, Baccarat); break;
    case 3: load(3, "EuropeanRoulette_mobile"); break;
    case 4:
    case 5:
    case 7:
    case 12: {
      // All four buttons store 12, whichever was pressed: button 5 leaves 12 in the record, not 5.
      s.BetPlaceIndex = 12;
      MainController* menu = MainController::Instance(engine());
      if (menu) set_shown(menu->ComingSoonPanel, true);
      const engine::Ref<Mainpanel> self(this);
      engine().invoke(
          kNoticeSeconds, [self] { self->OnOffPanel(); }, engine::Ref<engine::Component>(this));
      break;
    }
    case 6: load(6, "Animal Roullete"); break;
    case 8: load(8, jointaleforrummy); break;
    case 9: load(9, "TeenPatti_JoinTable"); break;
    case 10: load(10, "DNT"); break;
    case 11: load(11, "New7UPDown"); break;
    // No scene is loaded here: the bet game lives in the home scene, so the controller only
    // switches canvases. Without a controller just the index is stored.
    case 13:
      s.BetPlaceIndex = 13;
      if (MainController* menu = MainController::Instance(engine())) menu->open_bet_game();
      break;
    case 14: load(14, "CarRoullete"); break;
    case 15: load(15, "RedBlack"); break;
    case 16: load(16, "Head&Tail"); break;
    case 20: load(20, "aviator"); break;
    case 21: load(21, "table"); break;
    case 22: load(22, "Join_Table(Deal)"); break;
    case 23: load(23, "Join_Table(Pool)"); break;
    case 24: load(24, "JackPotTeenPatti"); break;
    case 25: load(25, "Color_Prediction"); break;
    // The same scene that button 2 loads by default; only the stored index, 26 or 2, tells the two
    // apart.
    case 26: load(26, "Baccarat"); break;
    case 27: load(27, "ColorVerticle"); break;
    case 28: load(28, "JhundiMunda"); break;
    case 29: load(29, "Ludo_Join_Table"); break;
    default:  // 17 to 19 and 30 to 33
      // Stores 0 and not the pressed index, which is the same value that button 0 stores.
      s.BetPlaceIndex = 0;
      start_step(own_notice());
      break;
  }
}

// Uses the button's own notice object instead of the controller's shared panel. The wait suspends
// this coroutine only, so the menu keeps running meanwhile.
engine::Task<> Mainpanel::own_notice() {
  set_shown(comingsoon, true);
  co_await engine::seconds(kNoticeSeconds);
  set_shown(comingsoon, false);
}

// Looks the controller up again instead of keeping a pointer from the press, because the home
// scene may have been left during the delay.
void Mainpanel::OnOffPanel() {
  if (MainController* menu = MainController::Instance(engine()))
    set_shown(menu->ComingSoonPanel, false);
}

// --- PanelOff ---

void PanelOff::on_enable() {
  const engine::Ref<PanelOff> self(this);
  engine().invoke(
      2, [self] { self->Let(); }, engine::Ref<engine::Component>(this));
}

void PanelOff::Let() { set_shown(Obj, false); }

}  // namespace Quorvanta
