#include "rummy_table/table_scene.h"

#include <tuple>
#include <utility>

#include "engine/animation.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "engine/ui_layout.h"
#include "engine/ui_toggle.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/round_scene.h"

namespace rummy_table {

namespace {

engine::GameObject& make_object(engine::GameObject& parent, std::string name,
                                engine::Vec3 at = {}, bool active = true) {
  engine::GameObject& obj = parent.create_child(std::move(name));
  obj.set_position(at);
  obj.set_active(active);
  return obj;
}

engine::Text& make_label(engine::GameObject& parent, std::string name, engine::Vec3 at = {},
                         bool active = true) {
  return make_object(parent, std::move(name), at, active).add_component<engine::Text>();
}

engine::Sprite sprite_named(std::string name) {
  engine::Sprite s = engine::Sprite::painted(std::move(name));
  s.rect = {0, 0, 100, 100};
  return s;
}

constexpr int kTableCanvasOrder = 10;
constexpr int kPanelCanvasOrder = 15;
// The glow round the deck, the pile and the finish desk, in world units.
constexpr engine::Vec2 kGlowSize{1.36f, 1.8f};
constexpr int kGlowOrder = -1;
constexpr engine::Vec2 kTopButton{160, 72};

// A button of the top row that calls `action` on the connection while it exists.
void make_table_button(engine::GameObject& parent, std::string name, std::string caption,
                       engine::Vec2 at, TableConnection& connection,
                       void (*action)(TableConnection&)) {
  engine::GameObject& obj =
      engine::kit::button(parent, std::move(name), std::move(caption), at, kTopButton)
          .game_object();
  obj.get_component<engine::Button>()->on_click().connect(
      [c = engine::Ref<TableConnection>(connection), action] {
        if (c) action(*c);
      });
}

void bind_to_button(const engine::Ref<engine::GameObject>& object, TableConnection& connection,
                    void (*action)(TableConnection&)) {
  engine::Button* button = object ? object->get_component<engine::Button>() : nullptr;
  if (!button) return;
  button->on_click().connect([c = engine::Ref<TableConnection>(connection), action] {
    if (c) action(*c);
  });
}

constexpr engine::Vec2 kSeatRing{104, 104};
constexpr engine::Vec2 kSeatLabel{240, 32};
constexpr float kSeatFont = 26;
constexpr engine::Color kSeatText{0.96f, 0.96f, 0.9f, 1};
constexpr engine::Vec2 kBadge{132, 38};
constexpr float kBadgeY = -0.26f;
constexpr engine::Color kDroppedPlate{0.6f, 0.08f, 0.1f, 1};

// Child layout: 0 the occupied view (0/0/0 coins, 0/0/1 name, 0/1 frame, 0/1/0 picture,
// 0/2 the turn bar, 0/3 the waiting badge, 0/4 the dropped badge), 1 the empty view (a faint
// ring).
// The picture sits on the seat's place, the turn bar just under it and the name and coins
// under that; the player's own seat, under the hand at the bottom of the screen, has them on
// its right.
engine::GameObject& make_seat(engine::GameObject& parent, int index, engine::Vec3 at) {
  // Built at the origin and moved as a whole: the children keep their places on the seat.
  engine::GameObject& seat = make_object(parent, "Seat" + std::to_string(index));
  engine::GameObject& occupied = make_object(seat, "Occupied", {}, false);
  const bool own = index == 0;
  engine::GameObject& labels =
      make_object(occupied, "Labels", own ? engine::Vec3{2.7f, 1.0f, 0} : engine::Vec3{});
  engine::Text& coins = make_label(labels, "Coins", labels.position() + engine::Vec3{0, -1.14f, 0});
  engine::Text& name = make_label(labels, "Name", labels.position() + engine::Vec3{0, -0.84f, 0});
  for (engine::Text* t : {&coins, &name}) {
    t->set_color(kSeatText);
    t->set_font_size(kSeatFont);
    t->game_object().set_size(kSeatLabel);
    if (own) t->set_alignment(engine::TextAnchor::kMiddleLeft);
  }
  engine::GameObject& frame = make_object(occupied, "Frame");
  frame.set_size(kSeatRing);
  frame.add_component<engine::Image>();
  make_object(frame, "Picture").set_size(kSeatRing);
  frame.child(0)->add_component<engine::Image>();
  make_object(occupied, "TurnBar", {0, -0.62f, 0}, false).set_size({120, 12});
  // The badges lie across the lower part of the picture.
  for (const auto& [badge, text, plate, shown] :
       {std::tuple{"Waiting", "Waiting", engine::kit::look::kPanel, true},
        std::tuple{"Dropped", "Dropped", kDroppedPlate, false}}) {
    engine::GameObject& o = make_object(occupied, badge, {0, kBadgeY, 0}, shown);
    o.set_size(kBadge);
    o.add_component<engine::Image>().set_color(plate);
    engine::Text& label = o.add_component<engine::Text>();
    label.set_text(text);
    label.set_font_size(engine::kit::look::kSmall);
    label.set_color(engine::kit::look::kText);
    label.set_alignment(engine::TextAnchor::kMiddleCenter);
  }
  // A faint ring where a player may sit. Hidden until a reply names the place, so seats the
  // table does not have show nothing.
  engine::GameObject& empty_place = make_object(seat, "Empty", {}, false);
  empty_place.set_size(kSeatRing);
  engine::Image& empty = empty_place.add_component<engine::Image>();
  empty.set_sprite(sprite_named("circle"));
  empty.set_color({1, 1, 1, 0.35f});
  seat.add_component<ChaalSlider>();
  seat.add_component<SeatProfile>();
  seat.set_position(at);
  return seat;
}

TableConnection& add_connection(engine::Engine& engine, engine::GameObject& object,
                                rummy_hand::RummyVariant variant) {
  switch (variant) {
    case rummy_hand::RummyVariant::kPool: {
      auto& c = object.add_component<PoolRummyConnection>();
      c.poolrummyobject = &engine.shared<Quorvanta::PoolrummyData>();
      c.ControllerDetail.CustomNamespace = kPoolNamespace;
      return c;
    }
    case rummy_hand::RummyVariant::kDeals: {
      auto& c = object.add_component<DRummyConnection>();
      c.Dealrummyobject = &engine.shared<Quorvanta::DRummy_Data>();
      c.ControllerDetail.CustomNamespace = kDealsNamespace;
      return c;
    }
    case rummy_hand::RummyVariant::kPoint:
      break;
  }
  auto& c = object.add_component<CachetaConnection>();
  c.rummyobject = &engine.shared<Quorvanta::RummyScriptable>();
  c.rummyMainData = &engine.shared<Quorvanta::RummyScriptable>();
  c.ControllerDetail.CustomNamespace = kPointNamespace;
  return c;
}

}  // namespace

TableObjects build_table_objects(engine::GameObject& root, rummy_hand::RummyVariant variant) {
  engine::Engine& engine = root.engine();
  TableObjects out;
  out.hand = rummy_hand::build_hand_objects(root, variant);
  rummy_hand::HandManager& gm = *out.hand.manager;

  // The highlights of the deck, the pile and the finish desk; the pile's comes first among its
  // children, so that its top card is child 1.
  auto glow_of = [&engine](const char* holder) -> engine::GameObject* {
    engine::GameObject* at = engine.find_any(holder);
    if (!at) return nullptr;
    engine::GameObject& glow = make_object(*at, "Glow", at->position(), false);
    engine::Sprite picture = engine::Sprite::painted("card_glow");
    picture.rect = {0, 0, kGlowSize.x * engine::Sprite::kPixelsPerUnit,
                    kGlowSize.y * engine::Sprite::kPixelsPerUnit};
    // Under the deck's stack and the pile's card.
    glow.add_component<engine::SpriteRenderer>().set_sprite(picture);
    glow.get_component<engine::SpriteRenderer>()->set_sorting_order(kGlowOrder);
    return &glow;
  };
  engine::GameObject* deck_glow = glow_of("placeholderCard");
  engine::GameObject* pile_glow = glow_of("Discard_Area");
  engine::GameObject* desk_glow = glow_of("FinishDesk");

  // The seats; seat 0 is the player's, and its timer carries the help glows.
  engine::GameObject& seats = make_object(root, "ProfilePic");
  // The player's own seat under the hand, with room for its name and coins on the screen.
  const engine::Vec3 seat_at[kSeatCount] = {{0, -3.72f, 0}, {-7.5f, 0.5f, 0}, {-5.5f, 3.55f, 0},
                                            {0, 3.55f, 0},   {5.5f, 3.55f, 0}, {7.5f, 0.5f, 0}};
  engine::GameObject& manager = make_object(root, "Manager");
  engine::GameObject& connection_object = make_object(manager, "TableConnection");
  TableConnection& c = add_connection(engine, connection_object, variant);
  out.connection = c;
  for (int i = 0; i < kSeatCount; ++i) {
    engine::GameObject& seat = make_seat(seats, i, seat_at[i]);
    c.profiles.emplace_back(&seat);
    c.profileimage.emplace_back(seat.child(0)->child(1)->child(0)->get_component<engine::Image>());
  }
  if (auto* glows = seats.child(0)->get_component<ChaalSlider>()) {
    glows->placeholderglow = deck_glow;
    glows->discardglow = pile_glow;
    glows->finishdeskglow = desk_glow;
  }
  build_turn_timers(root, c.profiles, variant, gm.backcard);
  // The controls of the top row lie on a screen canvas over the felt, the panels on another
  // over that.
  engine::GameObject& canvas = make_object(root, "TableCanvas");
  canvas.add_component<engine::Canvas>().set_sorting_order(kTableCanvasOrder);
  engine::GameObject& controls = make_object(canvas, "TableControls");
  engine::GameObject& panels = make_object(root, "TablePanels");
  panels.add_component<engine::Canvas>().set_sorting_order(kPanelCanvasOrder);
  build_round_objects(root, controls, panels, c, gm, variant);

  c.data = &engine.shared<Quorvanta::Manager>();
  c.ControllerDetail.Status = kStatusEvent;
  c.ControllerDetail.Counter = kCounterEvent;
  c.rummymanager = out.hand.manager_object;
  gm.table_link() = c;
  c.maskimage = sprite_named("mask");
  c.circle = sprite_named("circle");

  // The top row, inside the screen's 17.8 x 10 units: the table line right of Leave, Info (and
  // Points); the game id, the timer text and the sound switch on the right. Light on the felt,
  // one line each, and high enough to pass over the top seat's ring.
  engine::GameObject& labels = make_object(root, "TableLabels");
  constexpr float kTopRowY = 4.8f;
  // The link's state under Leave and Info, clear of the top seat on the left.
  c.connectiontext = make_label(labels, "ConnectionText", {-7.42f, 3.8f, 0});
  c.sockettimertext = make_label(labels, "SocketTimerText", {6.2f, kTopRowY, 0});
  // The waiting banner stands in the middle of the felt, under the deck and the piles and over
  // the hand's place; its box holds "Lets Start!!!" on one line at the size the game sets.
  c.join = make_label(labels, "Join", {0, 0, 0}, false);
  c.join->game_object().set_size({1600, 200});
  c.join2 = make_object(labels, "Join2", {0, 0, 0}, false);
  c.join->game_object().add_component<engine::Animation>("banner_pulse").set_enabled(false);
  // The table line grows to the right from just past the link's state, over the top seat.
  c.info = make_label(labels, "Info", {-0.2f, kTopRowY, 0});
  c.info->set_alignment(engine::TextAnchor::kMiddleLeft);
  c.gameidtext = make_label(labels, "GameIdText", {3.6f, kTopRowY, 0});
  const std::pair<engine::Text*, float> top_row[] = {{c.connectiontext.get(), 270},
                                                     {c.info.get(), 640},
                                                     {c.gameidtext.get(), 400},
                                                     {c.sockettimertext.get(), 300}};
  for (const auto& [t, width] : top_row) {
    t->set_color({0.96f, 0.96f, 0.9f, 1});
    t->set_font_size(30);
    t->game_object().set_size({width, 40});
  }
  c.join->set_color({0.96f, 0.96f, 0.9f, 1});  // the game sets its font size

  // The card back that flies to an opponent who draws, and the card objects the pile shows.
  engine::GameObject& table_templates = make_object(root, "TableTemplates", {}, false);
  engine::GameObject& back = make_object(table_templates, "BackCard");
  back.add_component<engine::SpriteRenderer>().set_sprite(gm.backcard);
  c.backcard = back;
  for (const rummy_hand::CardRef& card : gm.deck) c.deck.emplace_back(card.get());

  // The mute switch shows a speaker, crossed out while the sound is off.
  engine::GameObject& sound = make_object(root, "SoundToggle", {8.3f, 4.45f, 0});
  c.toggle = sound.add_component<engine::Toggle>();
  sound.add_component<engine::Image>().set_sprite(sprite_named("sound"));
  engine::GameObject& info = make_object(root, "InfoPanel");
  c.backPanel = make_object(info, "BackPanel", {}, false);
  c.targetPanel = make_object(info, "TargetPanel", {}, false);
  make_label(*c.targetPanel, "InfoText");

  // Leave and Info at the top left, the Points button of Pool and Deals right of them.
  controls.set_size({static_cast<float>(engine::kDesignWidth),
                     static_cast<float>(engine::kDesignHeight)});
  const float top_y = engine::kDesignHeight / 2.0f - engine::kit::look::kMargin - kTopButton.y / 2;
  const float first_x = -engine::kDesignWidth / 2.0f + engine::kit::look::kMargin + kTopButton.x / 2;
  make_table_button(controls, "LeaveButton", "Leave", {first_x, top_y}, c,
                    [](TableConnection& t) { t.leave(); });
  make_table_button(controls, "InfoButton", "Info",
                    {first_x + kTopButton.x + engine::kit::look::kMargin, top_y}, c,
                    [](TableConnection& t) { t.openclosepanel(t.targetPanel.get()); });
  bind_to_button(gm.drop, c, [](TableConnection& t) { t.API_CALL_pack_game(); });
  bind_to_button(gm.declareback, c, [](TableConnection& t) { t.API_CALL_declareBack(); });
  return out;
}

void register_table_scenes(engine::Engine& engine) {
  const std::pair<const char*, rummy_hand::RummyVariant> tables[] = {
      {"Rummy_13", rummy_hand::RummyVariant::kPoint},
      {"Pool_Rummy", rummy_hand::RummyVariant::kPool},
      {"DealRummy", rummy_hand::RummyVariant::kDeals},
  };
  for (const auto& [name, variant] : tables) {
    const rummy_hand::RummyVariant v = variant;
    engine.register_scene(name, [v](engine::Engine&, engine::GameObject& root) {
      build_table_objects(root, v);
    });
  }
}

}  // namespace rummy_table
