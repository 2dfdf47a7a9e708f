#include "rummy_table/chaal_slider.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphics.h"
#include "rummy_hand/scene_object_ops.h"
#include "rummy_table/table_connection.h"

namespace rummy_table {

namespace {

constexpr double kFlightSeconds = 0.5;
constexpr double kDelayedDiscardSeconds = 0.5;
constexpr float kFullTurn = 30;
// The turn clock on a seat, in design pixels and world units from the seat's place.
constexpr engine::Vec2 kClockRing{132, 132};
constexpr engine::Vec2 kSecondsBox{90, 56};
constexpr float kSecondsFont = 44;
constexpr float kSecondsOffset = 1.1f;
constexpr float kRightSide = 3;  // seats right of this have their seconds on the left

void show_ref(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

template <class T>
void show_of(const engine::Ref<T>& component, bool on) {
  if (component) component->game_object().set_active(on);
}

}  // namespace

float ChaalSlider::bar_value(float total, int seconds) {
  if (total <= 0) return 1;
  return std::clamp((total - static_cast<float>(seconds)) / total, 0.0f, 1.0f);
}

Quorvanta::Manager& ChaalSlider::session() {
  if (!data) data = &engine().shared<Quorvanta::Manager>();
  return *data;
}

bool ChaalSlider::own_seat() { return id == session().Id; }

TableConnection* ChaalSlider::connection() {
  engine::GameObject* manager = engine().find("Manager");
  obj = manager ? manager->child(0) : nullptr;
  if (!obj) return nullptr;
  if (game == "point") return obj->get_component<CachetaConnection>();
  if (game == "pool") return obj->get_component<PoolRummyConnection>();
  if (game == "deal") return obj->get_component<DRummyConnection>();
  return nullptr;
}

rummy_hand::HandManager* ChaalSlider::hand_manager() {
  obj2 = engine().find("GameManager");
  if (!obj2) return nullptr;
  if (game == "point") return obj2->get_component<rummy_hand::GameManager>();
  if (game == "pool") return obj2->get_component<rummy_hand::GameManager_Pool>();
  if (game == "deal") return obj2->get_component<rummy_hand::GameManager_Deal>();
  return nullptr;
}

void ChaalSlider::update() {
  if (scenename == "Ludo") {
    // Another game's seats: off turn they only tidy their clock away.
    if (!ischaal) {
      if (slider) show_of(slider, false);
      show_ref(clockring, false);
      show_of(timertext, false);
      if (engine::GameObject* badge = game_object().child(2)) badge->set_active(false);
    }
    return;
  }
  if (scenename != "rummy") return;
  if (ischaal)
    on_turn_frame();
  else
    off_turn_frame();
}

void ChaalSlider::on_turn_frame() {
  if (TableConnection* c = connection()) {
    const int t = c->chaaltimer;
    if (!isVibrate) {
      isVibrate = true;
      engine::log::debug("Vibration Is Work.........");
    }
    if (t != 0) {
      show_of(slider, true);
      show_ref(clockring, true);
      show_of(timertext, true);
      animatedchaalovercard = true;
      start = true;
      if (timertext) timertext->set_text(std::to_string(t));
      if (slider) slider->set_value(bar_value(totalTime, t));
    } else {
      // A clock at 0 is hidden rather than shown as 0 s.
      show_of(slider, false);
      show_ref(clockring, false);
      show_ref(placeholderglow, false);
      show_ref(discardglow, false);
      show_of(timertext, false);
    }
  }
  // After the hiding above, so the glows come on in the first frame of the player's turn.
  if (own_seat() && showhelp) {
    show_ref(placeholderglow, true);
    show_ref(discardglow, true);
    showhelp = false;
  }
}

void ChaalSlider::off_turn_frame() {
  isVibrate = false;
  if (game != "point" && game != "pool" && game != "deal") return;
  show_of(timertext, false);
  if (own_seat()) {
    show_ref(placeholderglow, false);
    show_ref(discardglow, false);
  }
  showhelp = true;
  TableConnection* c = connection();
  rummy_hand::HandManager* gm = hand_manager();
  if (!c || !gm) return;

  if (start) {
    if (!own_seat()) {
      if (animatedchaalovercard) {
        animatedchaalovercard = false;
        start_step(movecardafterchaal(backcard, kFlightSeconds));
      }
    } else if (gm->spawnedCards.size() == 14) {
      own_timeout(*gm);
    }
  }
  totalTime = kFullTurn;
  show_of(slider, false);
  show_ref(clockring, false);
}

void ChaalSlider::own_timeout(rummy_hand::HandManager& gm) {
  const rummy_hand::CardRef desk = gm.finishdeskcard;
  if (!desk) {
    gm.AutoDiscardCard(gm.drawnard);
    return;
  }
  // A finish card with the server: its answer decides (accepted, it leaves; refused, it comes
  // back and the plain time-out follows in a later frame). Nothing is started meanwhile.
  if (gm.drop_awaiting_ && gm.drop_awaiting_ == desk) return;
  if (desk == gm.drawnard) {
    // The drawn card itself lies on the desk: it leaves the hand once, as the time-out
    // discard; the desk is cleared without gliding back a card that is gone.
    gm.finishdeskcard.reset();
    gm.finishno();
    gm.AutoDiscardCard(desk);
  } else {
    gm.finishno();
  }
  if (game == "point")
    start_step(isfinishcardPoint());
  else if (game == "pool")
    start_step(isfinishcardPool());
  else if (game == "deal")
    start_step(isfinishcardDeal());
}

engine::Task<> ChaalSlider::delayed_discard(engine::Ref<rummy_hand::HandManager> gm) {
  co_await engine::seconds(kDelayedDiscardSeconds);
  if (!gm) co_return;
  gm->AutoDiscardCard(gm->drawnard);
  rummy_hand::show(gm->declaredialogue, false);
}

engine::Task<> ChaalSlider::isfinishcardPoint() {
  engine::GameObject* o = engine().find("GameManager");
  co_await delayed_discard(o ? o->get_component<rummy_hand::GameManager>() : nullptr);
}

engine::Task<> ChaalSlider::isfinishcardPool() {
  engine::GameObject* o = engine().find("GameManager");
  co_await delayed_discard(o ? o->get_component<rummy_hand::GameManager_Pool>() : nullptr);
}

engine::Task<> ChaalSlider::isfinishcardDeal() {
  engine::GameObject* o = engine().find("GameManager");
  co_await delayed_discard(o ? o->get_component<rummy_hand::GameManager_Deal>() : nullptr);
}

engine::Task<> ChaalSlider::movecardafterchaal(engine::Ref<engine::GameObject> card,
                                               double duration) {
  if (!card) co_return;
  engine::Ref<engine::GameObject> clone(engine().instantiate(*card, &game_object()));
  clone->set_active(true);
  clone->set_local_scale({0.15f, 0.13f, 0});
  clone->set_position({0, 0, 0});
  clone->set_local_position({0, 0, 0});
  if (auto* sprite = clone->get_component<engine::SpriteRenderer>()) sprite->set_sorting_order(20);
  const engine::Vec3 from = clone->position();
  double elapsed = 0;
  while (elapsed < duration) {
    engine::GameObject* pile = engine().find("Discard_Area");
    if (!pile) break;
    const float share = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    clone->set_position(from + (pile->position() - from) * share);
    co_await engine::next_frame();
    if (!clone) co_return;
    elapsed += engine().delta_time();
  }
  if (engine::GameObject* pile = engine().find("Discard_Area"))
    clone->set_position(pile->position());
  clone->destroy();
}

void build_turn_timers(engine::GameObject& root,
                       const std::vector<engine::Ref<engine::GameObject>>& seats,
                       rummy_hand::RummyVariant variant, const engine::Sprite& back) {
  const char* game = variant == rummy_hand::RummyVariant::kPool    ? "pool"
                     : variant == rummy_hand::RummyVariant::kDeals ? "deal"
                                                                   : "point";
  engine::GameObject& holder = root.create_child("TurnTimerTemplates");
  holder.set_active(false);
  engine::GameObject& back_card = holder.create_child("TurnBackCard");
  // The flight shrinks its clone to (0.15, 0.13) of the seat: the picture is drawn that much
  // larger per unit, so the card that flies reads as a card, a little smaller than the pile's.
  engine::Sprite flying = back;
  flying.pixels_per_unit *= 0.18f;
  back_card.add_component<engine::SpriteRenderer>().set_sprite(flying);
  for (const engine::Ref<engine::GameObject>& seat : seats) {
    if (!seat) continue;
    auto* timer = seat->get_component<ChaalSlider>();
    engine::GameObject* occupied = seat->child(0);
    engine::GameObject* bar = occupied ? occupied->child(2) : nullptr;
    if (!timer || !bar) continue;
    timer->scenename = "rummy";
    timer->game = game;
    timer->backcard = back_card;
    timer->slider = bar->get_component<engine::Slider>() ? bar->get_component<engine::Slider>()
                                                         : &bar->add_component<engine::Slider>();
    // The clock ring around the picture, shown with the bar while the seat holds the turn, and
    // the seconds beside it, on the side towards the middle of the table.
    // Drawn after the picture and the badges, before the seconds.
    engine::GameObject& ring = occupied->create_child("ClockRing");
    ring.set_active(false);
    ring.set_position(seat->position());
    ring.set_size(kClockRing);
    ring.add_component<engine::Image>().set_sprite(engine::Sprite::painted("turn_ring"));
    timer->clockring = ring;
    const float side = seat->position().x > kRightSide ? -1.0f : 1.0f;
    engine::GameObject& seconds = occupied->create_child("TimerText");
    seconds.set_active(false);
    seconds.set_position(seat->position() + engine::Vec3{side * kSecondsOffset, 0, 0});
    seconds.set_size(kSecondsBox);
    engine::Text& text = seconds.add_component<engine::Text>();
    text.set_font_size(kSecondsFont);
    text.set_color({1, 0.9f, 0.45f, 1});
    timer->timertext = &text;
  }
}

}  // namespace rummy_table
