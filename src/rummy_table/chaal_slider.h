#pragma once
// The seat turn timer on every seat object of a table. The seat filling tells it whose seat it
// is (`id`) and the status poll whether the seat holds the turn (`ischaal`); the hand manager
// switches the help glows it carries (TurnGlows) on the player's own seat.
//
// Each frame it shows the turn clock of the seat on turn (bar and seconds, from the
// connection's `chaaltimer`) and tidies up after a turn: another player's seat flies a card back
// to the open pile, the player's own seat makes the local time-out discard when the turn ran
// out with 14 cards in hand. `game` ("point", "pool", "deal") picks the connection and hand
// manager it reads:
//
//   auto& t = seat.add_component<ChaalSlider>();
//   t.scenename = "rummy";
//   t.game = "pool";
//   t.slider = bar;  t.timertext = seconds;  t.backcard = back_template;

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_slider.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_hand/table_link.h"
#include "session_lobby/manager.h"

namespace rummy_table {

class TableConnection;

class ChaalSlider final : public engine::ComponentOf<ChaalSlider, rummy_hand::TurnGlows> {
 public:
  engine::Ref<engine::Slider> slider;  // the turn bar; its object shows while the clock runs
  engine::Ref<engine::GameObject> clockring;  // round the seat's picture, shown with the bar
  float totalTime = 30;                // length of a turn in seconds
  bool ischaal = false;                // this seat holds the turn
  std::string id;                      // user id of the player on this seat
  std::string scenename;               // "rummy" at the rummy tables
  std::string game;                    // "point", "pool" or "deal"
  engine::Ref<engine::Text> timertext;  // the seconds of the turn clock
  bool start = false;  // this seat's clock has run in the current game
  bool animatedchaalovercard = false;  // a card back flies when this seat's turn ends
  bool showhelp = false;               // the help glows come on at the player's next turn
  engine::Ref<engine::GameObject> backcard;  // template of the card back that flies
  Quorvanta::Manager* data = nullptr;        // the session record; unset: the app's
  engine::Ref<engine::GameObject> obj;       // the connection's object, looked up each frame
  engine::Ref<engine::GameObject> obj2;      // "GameManager", looked up on off-turn frames
  bool isVibrate = false;                    // the first frame of a turn was seen

  // The card-back flight from this seat to "Discard_Area" over `duration` seconds.
  engine::Task<> movecardafterchaal(engine::Ref<engine::GameObject> card, double duration);
  // The delayed discard of the finish-card time-out, one per variant: 0.5 s later the drawn
  // card goes as the time-out discard and the declare dialogue is hidden.
  engine::Task<> isfinishcardPoint();
  engine::Task<> isfinishcardPool();
  engine::Task<> isfinishcardDeal();

  // The bar's value for `seconds` left of a turn of `total` seconds: the share of the turn
  // gone, from 0 to 1.
  static float bar_value(float total, int seconds);

 protected:
  void update() override;

 private:
  Quorvanta::Manager& session();
  bool own_seat();
  // The connection of `game` under "Manager" (child 0), or nullptr.
  TableConnection* connection();
  // The hand manager of `game` on "GameManager", or nullptr.
  rummy_hand::HandManager* hand_manager();
  void on_turn_frame();
  void off_turn_frame();
  // The time-out of the player's own turn with 14 cards in hand.
  void own_timeout(rummy_hand::HandManager& gm);
  engine::Task<> delayed_discard(engine::Ref<rummy_hand::HandManager> gm);
};

// The scene data of the turn timers of a table: on every seat (child 0/2 is the bar, laid out
// by the table scene) a bar, a seconds label, the variant and a shared card-back template made
// under `root` from `back`.
void build_turn_timers(engine::GameObject& root,
                       const std::vector<engine::Ref<engine::GameObject>>& seats,
                       rummy_hand::RummyVariant variant, const engine::Sprite& back);

}  // namespace rummy_table
