#include "rummy_table/round_scene.h"

#include <string>

#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"

namespace rummy_table {

namespace {

constexpr int kResultSlots = 19;
constexpr int kPlayerColumns = 6;

engine::GameObject& make(engine::GameObject& parent, std::string name, bool active = true) {
  engine::GameObject& o = parent.create_child(std::move(name));
  o.set_active(active);
  return o;
}

engine::Text& make_label(engine::GameObject& parent, std::string name, bool active = true) {
  return make(parent, std::move(name), active).add_component<engine::Text>();
}

engine::GameObject& make_button(engine::GameObject& parent, std::string name,
                                TableConnection& connection, void (*action)(TableConnection&)) {
  engine::GameObject& o = make(parent, std::move(name));
  o.add_component<engine::Button>().on_click().connect(
      [c = engine::Ref<TableConnection>(connection), action] {
        if (c) action(*c);
      });
  return o;
}

}  // namespace

void build_round_objects(engine::GameObject& root, TableConnection& c,
                         const rummy_hand::HandManager& gm, rummy_hand::RummyVariant variant) {
  engine::GameObject& templates = make(root, "RoundTemplates", false);

  // The result panel.
  engine::GameObject& panel = make(root, "ResultPanel", false);
  make_label(panel, "Title").set_text("Result");
  make_label(panel, "Header");
  make(panel, "Spare");
  c.countdownText = make_label(panel, "CountdownText");
  c.resultcontent = make(panel, "Rows");
  engine::GameObject& joker = make(panel, "Joker");
  make(joker, "JokerImage").add_component<engine::Image>();
  make(panel, "Spare2");
  make(panel, "GoingOn");
  make_label(make(panel, "TableOver", false), "Label").set_text("Table over");
  c.panel = panel;

  engine::GameObject& row = make(templates, "ResultRow");
  for (const char* name : {"Name", "Result", "Score", "Win", "Zero"}) make_label(row, name);
  engine::GameObject& slots = make(row, "Cards");
  for (int k = 0; k < kResultSlots; ++k) {
    engine::GameObject& slot = make(slots, "Slot" + std::to_string(k), false);
    slot.add_component<engine::Image>();
    make(slot, "Wild", false);
  }
  c.resultprefab = row;

  // The card pictures: their own objects, since the panel upper-cases their names.
  engine::GameObject& pictures = make(templates, "ResultCards");
  for (const rummy_hand::CardRef& card : gm.deck) {
    if (!card) continue;
    engine::GameObject& picture = make(pictures, card->name());
    if (auto* r = card->get_component<engine::SpriteRenderer>())
      picture.add_component<engine::SpriteRenderer>().set_sprite(r->sprite());
    c.jokercards.emplace_back(&picture);
  }
  c.defaultsprite = gm.backcard;

  if (variant == rummy_hand::RummyVariant::kPoint) return;

  // The points table of Pool and Deals.
  engine::GameObject& points = make(root, "PointsPanel", false);
  make_label(points, "Title").set_text("Points");
  make_button(points, "CloseButton", c, [](TableConnection& t) { t.closeshowpoints(); });
  c.pointscontent = make(points, "Rows");
  engine::GameObject& header = make(points, "Header");
  make_label(header, "Round").set_text("Round");
  for (int p = 1; p <= kPlayerColumns; ++p) make_label(header, "Player" + std::to_string(p), false);
  c.showpointpanel = points;

  engine::GameObject& points_row = make(templates, "PointsRow");
  make_label(points_row, "Round");
  for (int p = 1; p <= kPlayerColumns; ++p)
    make_label(points_row, "Player" + std::to_string(p), variant == rummy_hand::RummyVariant::kDeals && p <= 2);
  c.pointshowprefab = points_row;
  // Under Leave, clear of the hand's buttons in the middle of the table.
  make_button(root, "PointsButton", c, [](TableConnection& t) { t.showpoints(); })
      .set_position({-8.3f, 3.4f, 0});
}

}  // namespace rummy_table
