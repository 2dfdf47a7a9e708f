/*
 * Builds the end-of-round result panel for a table and, at every variant but kPoint, the points
 * table with the button that opens it. The work runs once through build_round_objects, which hands
 * the TableConnection the panels, scroll lists, row templates and card pictures it will need.
 * Control comes back through the buttons, whose handlers call the connection. Children are
 * addressed by index, so the order in which objects are created is part of the contract.
 * lay_result_cards stands apart from the building: it runs on a row's slots after they have been
 * shown or hidden and given their pictures.
 */
#include "rummy_table/round_scene.h"

#include <span>
#include <string>
#include <vector>

#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_list.h"

namespace rummy_table {

namespace kit = engine::kit;
namespace look = engine::kit::look;

namespace {

constexpr int kResultSlots = 19;
// Also the number of rows the result panel leaves height for, so a larger value lengthens that
// list and narrows the columns of the points table.
constexpr int kPlayerColumns = 6;

// The result panel: a row per player (six at most) with the final hand as cards large enough
// for their corner index to read, on a plate that leaves the screen's edge in view.
constexpr engine::Vec2 kResultPlate{1800, 1040};
constexpr float kResultInner = kResultPlate.x - 2 * look::kMargin;
constexpr engine::Vec2 kResultCard{78, 110};
constexpr float kCardStep = 40;  // a covered card shows its left part, the corner index
constexpr float kGroupGap = 18;
constexpr float kResultRowHeight = 118;
constexpr engine::Vec2 kWildMark{30, 30};

// The points table.
constexpr engine::Vec2 kPointsPlate{1400, 900};
constexpr float kPointsInner = kPointsPlate.x - 2 * look::kMargin;
constexpr float kRoundColumn = 152;
constexpr float kPointsHeaderHeight = 100;  // "Player 1" over the name: two lines

engine::GameObject& make(engine::GameObject& parent, std::string name, bool active = true) {
  engine::GameObject& o = parent.create_child(std::move(name));
  o.set_active(active);
  return o;
}

// The handler keeps a Ref and tests it at click time, so a click that comes after the connection
// is gone does nothing. The action is a plain function pointer, so a lambda passed here cannot
// capture anything. The object must already carry an engine::Button.
void on_click(engine::GameObject& button, TableConnection& connection,
              void (*action)(TableConnection&)) {
  button.get_component<engine::Button>()->on_click().connect(
      [c = engine::Ref<TableConnection>(connection), action] {
        if (c) action(*c);
      });
}

void build_result_panel(engine::GameObject& canvas, engine::GameObject& templates,
                        TableConnection& c, const rummy_hand::HandManager& gm) {
  // Coordinates are relative to the plate's centre with y growing upwards. Each y below derives
  // from the one above it, so moving the title row moves the header and the rows too. The rows
  // take a fixed 6 * 118 = 708.
  const float left = -kResultInner / 2, right = kResultInner / 2;
  const float title_y = kit::title_row_y(kResultPlate);
  const float header_top = title_y - look::kCloseButton.y / 2 - 16;
  const float header_y = header_top - look::kRowHeight / 2;
  const float rows_top = header_y - look::kRowHeight / 2 - 8;
  const float rows_height = kPlayerColumns * kResultRowHeight;
  // Halfway between the end of the rows (less a gap of 8) and the plate's lower margin, so the
  // bottom line gets whatever height the rows leave.
  const float bottom_y = (rows_top - rows_height - 8 + (-kResultPlate.y / 2 + look::kMargin)) / 2;

  const kit::Column columns[] = {{"Name", "Player", 300},
                                 {"Result", "Result", 180, kit::kCenter},
                                 {"Score", "Points", 150, kit::kRight},
                                 {"Win", "Won", 200, kit::kRight},
                                 {"Hand", "Final hand", kResultInner - 830}};
  // The header has five columns but a row has only four text cells; the place under "Final hand"
  // is filled by card slots instead.
  const std::span<const kit::Column> texts(columns, 4);

  // The numbers after the calls below are child indexes, which follow from creation order. A child
  // inserted in between would shift all later ones, so a new one belongs at the end.
  engine::GameObject& panel = kit::dimmer(canvas, "ResultPanel");
  kit::plate(panel, kResultPlate);                                                    // 0
  kit::header_row(panel, columns, {0, header_y}, kResultInner).set_name("Header");  // 1
  const float leave_width = look::kCloseButton.x;
  engine::GameObject& leave =
      kit::button(panel, "ResultLeaveButton", "Leave", {right - leave_width / 2, title_y},
                  look::kCloseButton)
          .game_object();  // 2
  on_click(leave, c, [](TableConnection& t) { t.leave(); });
  const float joker_x = right - kResultCard.x / 2;
  // Ends 378 left of the right edge: 78 for the joker card and 300 for its caption. The caption's
  // box starts 302 from that edge, which leaves 76 between the two texts.
  const float countdown_width = kResultInner - kResultCard.x - 300;
  c.countdownText = kit::label(panel, "CountdownText", "", {left + countdown_width / 2, bottom_y},
                               {countdown_width, 96}, look::kHeading, look::kText,
                               engine::TextAnchor::kMiddleLeft);  // 3
  engine::GameObject& rows = kit::place(panel, "Rows", {0, rows_top - rows_height / 2},
                                        {kResultInner, rows_height});  // 4
  rows.add_component<engine::ScrollList>();
  c.resultcontent = rows;
  engine::GameObject& joker = kit::place(panel, "Joker", {joker_x, bottom_y}, kResultCard);  // 5
  kit::place(joker, "JokerImage", {0, 0}, kResultCard).add_component<engine::Image>();
  kit::label(panel, "JokerCaption", "Joker", {joker_x - kResultCard.x / 2 - 24 - 100, bottom_y},
             {200, 60}, look::kBody, look::kText, engine::TextAnchor::kMiddleRight);  // 6
  // The heading in the top row says whether the table goes on.
  const float title_width = kResultInner - leave_width - look::kMargin;
  const engine::Vec2 title_at{left + title_width / 2, title_y};
  const engine::Vec2 title_size{title_width, look::kCloseButton.y};
  kit::label(panel, "GoingOn", "Round over - the table goes on", title_at, title_size, look::kTitle,
             look::kText, engine::TextAnchor::kMiddleLeft);  // 7
  // Starts hidden in the same place and size as "GoingOn", so whoever shows one heading has to
  // hide the other or the texts overlap.
  engine::GameObject& over = kit::place(panel, "TableOver", title_at, title_size, false);  // 8
  kit::label(over, "Label", "Table over", {0, 0}, title_size, look::kTitle, look::kText,
             engine::TextAnchor::kMiddleLeft);
  c.panel = panel;

  // The row: name, result, score and win in the header's columns, then the hand.
  engine::GameObject& row = kit::row(templates, "ResultRow", texts, kResultInner, true);
  // 112 high, which leaves 1 above and below a card of 110.
  row.set_size({kResultInner, kResultRowHeight - 6});
  // Holds index 4 after the four text cells, so that "Cards" becomes child 5, the one handed to
  // lay_result_cards.
  kit::label(row, "Zero", "", {0, 0}, {100, 40}).game_object().set_active(false);  // 4
  // 830 is the sum of the four text columns, 300 + 180 + 150 + 200, and must change along with
  // them.
  const float hand_left = left + 830 + look::kMargin / 2;
  const float hand_width = right - hand_left;
  engine::GameObject& slots =
      kit::place(row, "Cards", {hand_left + hand_width / 2, 0}, {hand_width, kResultCard.y});
  // Slots start hidden and all at the centre; their real positions come from lay_result_cards.
  for (int k = 0; k < kResultSlots; ++k) {
    engine::GameObject& slot = kit::place(slots, "Slot" + std::to_string(k), {0, 0}, kResultCard,
                                          false);
    slot.add_component<engine::Image>();
    // The wild mark sits on the card's lower left, as the badge on a hand's joker.
    kit::place(slot, "Wild",
               {-kResultCard.x / 2 + kWildMark.x / 2 + 4, -kResultCard.y / 2 + kWildMark.y / 2 + 4},
               kWildMark, false)
        .add_component<engine::Image>()
        .set_sprite(engine::Sprite::painted("joker_badge"));
  }
  c.resultprefab = row;

  // The card pictures: their own objects, since the panel upper-cases their names.
  engine::GameObject& pictures = make(templates, "ResultCards");
  for (const rummy_hand::CardRef& card : gm.deck) {
    if (!card) continue;
    engine::GameObject& picture = make(pictures, card->name());
    // A card without a renderer still gets its named object, just without a picture.
    if (auto* r = card->get_component<engine::SpriteRenderer>())
      picture.add_component<engine::SpriteRenderer>().set_sprite(r->sprite());
    c.jokercards.emplace_back(&picture);
  }
  c.defaultsprite = gm.backcard;
}

void build_points_panel(engine::GameObject& canvas, engine::GameObject& templates,
                        TableConnection& c, rummy_hand::RummyVariant variant) {
  const float title_y = kit::title_row_y(kPointsPlate);
  const float header_top = title_y - look::kCloseButton.y / 2 - 16;
  const float header_y = header_top - kPointsHeaderHeight / 2;
  const float rows_top = header_y - kPointsHeaderHeight / 2 - 8;
  const float rows_bottom = -kPointsPlate.y / 2 + look::kMargin;

  // Always a sixth of the width, also at Deals where two players show, so the columns keep the
  // same places in both variants.
  const float player_width = (kPointsInner - kRoundColumn) / kPlayerColumns;
  // "Round" takes index 0, which makes player p's cell child p in the header and in the row.
  std::vector<kit::Column> columns{{"Round", "Round", kRoundColumn, kit::kCenter}};
  for (int p = 1; p <= kPlayerColumns; ++p)
    columns.push_back({"Player" + std::to_string(p), "", player_width, kit::kRight});

  engine::GameObject& points = kit::dimmer(canvas, "PointsPanel");
  const kit::Panel shape =
      kit::panel_on(kit::plate(points, kPointsPlate), "Points", kPointsPlate);  // 0
  shape.close->game_object().set_name("CloseButton");
  on_click(shape.close->game_object(), c, [](TableConnection& t) { t.closeshowpoints(); });
  engine::GameObject& rows =
      kit::place(points, "Rows", {0, (rows_top + rows_bottom) / 2},
                 {kPointsInner, rows_top - rows_bottom});  // 1
  rows.add_component<engine::ScrollList>();
  c.pointscontent = rows;
  // An empty object that keeps the header row at index 3.
  make(points, "Spare");  // 2
  engine::GameObject& header = kit::header_row(points, columns, {0, header_y}, kPointsInner);
  header.set_name("Header");  // 3
  header.set_size({kPointsInner, kPointsHeaderHeight});
  for (std::size_t k = 0; k < header.child_count(); ++k) {
    engine::GameObject* cell = header.child(k);
    cell->set_size({cell->size().x, kPointsHeaderHeight - 8});
    // Pool shows a header per player of the game; Deals' two are there from the start.
    if (k > 0) cell->set_active(variant == rummy_hand::RummyVariant::kDeals && k <= 2);
  }
  c.showpointpanel = points;

  engine::GameObject& points_row = kit::row(templates, "PointsRow", columns, kPointsInner, true);
  // Matches the header's visibility: at Deals cells 1 and 2 start shown, otherwise all six start
  // hidden.
  for (int p = 1; p <= kPlayerColumns; ++p)
    points_row.child(static_cast<std::size_t>(p))
        ->set_active(variant == rummy_hand::RummyVariant::kDeals && p <= 2);
  c.pointshowprefab = points_row;
}

}  // namespace

// Walks the slots in child order with x as the centre of the next card. For three cards, a gap and
// a fourth card, the centres lie at 0, 40, 80 and 176 from the first: the gap adds 78 - 40 + 18 =
// 56 to the 120 already reached, which leaves 18 between the third card's right edge and the
// fourth's left.
void lay_result_cards(engine::GameObject& slots) {
  float x = -slots.size().x / 2 + kResultCard.x / 2;
  bool after_card = false;
  for (std::size_t k = 0; k < slots.child_count(); ++k) {
    engine::GameObject* slot = slots.child(k);
    // A hidden slot is unused and takes no room, unlike a shown slot without a picture.
    if (!slot->active_self()) continue;
    const auto* image = slot->get_component<engine::Image>();
    if (!image || !image->enabled()) {
      // A gap: the last card of the group shows whole, then a space.
      if (after_card) x += kResultCard.x - kCardStep + kGroupGap;
      // Cleared so that a second gap in a row, or one before the first card, adds no space.
      after_card = false;
      continue;
    }
    slot->set_anchored_position({x, 0});
    x += kCardStep;
    after_card = true;
  }
}

void build_round_objects(engine::GameObject& root, engine::GameObject& controls,
                         engine::GameObject& canvas, TableConnection& c,
                         const rummy_hand::HandManager& gm, rummy_hand::RummyVariant variant) {
  engine::GameObject& templates = make(root, "RoundTemplates", false);
  build_result_panel(canvas, templates, c, gm);
  // Point tables get no points table, so the connection's pointscontent, showpointpanel and
  // pointshowprefab are not set here for them.
  if (variant == rummy_hand::RummyVariant::kPoint) return;
  build_points_panel(canvas, templates, c, variant);
  // In the top row, right of Leave and Info.
  engine::GameObject& button =
      kit::button(controls, "PointsButton", "Points",
                  {-engine::kDesignWidth / 2.0f + look::kMargin * 3 + 160 * 2 + 160 / 2,
                   engine::kDesignHeight / 2.0f - look::kMargin - 72 / 2.0f},
                  {160, 72})
          .game_object();
  on_click(button, c, [](TableConnection& t) { t.showpoints(); });
}

}  // namespace rummy_table
