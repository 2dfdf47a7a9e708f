/*
 * Builds the object trees of the lobby scenes in code and hands the engine one builder function
 * per scene name. Two scenes share a list layout and differ in title, lobbyname and their four
 * columns; the third offers two rows of choices and a play button. Each builder creates the lobby
 * component first, because the button listeners made afterwards need a handle to it. Presses go
 * through those listeners to the component, while the marks on the choice buttons read the current
 * value back through a getter, so no selection is stored here.
 */
#include "session_lobby/lobby_scenes.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "engine/ui_scroll_list.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/deal_round_manager.h"

namespace Quorvanta {

namespace {

namespace kit = engine::kit;
namespace look = engine::kit::look;
using engine::GameObject;
using engine::Ref;

// Positions are design pixels from the centre of the 1920 x 1080 screen.
constexpr float kTopRow = 540 - look::kMargin - look::kButton.y / 2;
constexpr engine::Vec2 kChoiceSize{260, 80};
constexpr float kRowHeight = 88;  // a table row, tall enough for its Join button
// Leaves 8 pixels above and below the button in an 88-pixel row, and 20 on either side of it in
// the 260-pixel join column.
constexpr engine::Vec2 kJoinSize{220, 72};
constexpr float kJoinColumn = 260;

GameObject& make(GameObject& parent, std::string name, engine::Vec2 at, engine::Vec2 size) {
  return kit::place(parent, std::move(name), at, size);
}

engine::Button& make_button(GameObject& parent, std::string name, std::string caption,
                            engine::Vec2 at, std::function<void()> press,
                            engine::Vec2 size = look::kButton) {
  engine::Button& button = kit::button(parent, std::move(name), std::move(caption), at, size);
  // An empty `press` is not connected, since calling an empty std::function throws.
  if (press) button.on_click().connect(std::move(press));
  return button;
}

// Calls `op` on the lobby component if it is still there when the button is pressed.
template <class Lobby, class Op>
std::function<void()> on(Lobby& lobby, Op op) {
  // The closure keeps a Ref and its own copy of `op`, because it runs long after the builder has
  // returned and the lobby may be gone by then.
  return [ref = Ref<Lobby>(&lobby), op] {
    if (ref) op(*ref);
  };
}

// The lobby's screen with its title and, at the top left, its way back home.
GameObject& make_canvas(GameObject& root, const char* title, std::function<void()> back) {
  GameObject& canvas = make(root, "Canvas", {0, 0}, {1920, 1080});
  canvas.add_component<engine::Canvas>();
  kit::label(canvas, "Title", title, {0, kTopRow}, {900, look::kButton.y}, look::kTitle);
  // The x position is the button's centre: 100 is half its width of 200, so its left edge lies
  // exactly one margin from the screen's left edge at -960.
  make_button(canvas, "BackButton", "Back", {-960 + look::kMargin + 100, kTopRow},
              std::move(back), {200, look::kButton.y});
  return canvas;
}

// A captioned row of choice buttons named prefix + value in their own holder `name` at `at`,
// the chosen one marked from `current`.
void make_choices(GameObject& parent, const char* name, engine::Vec2 at, const char* caption,
                  const std::string& prefix, const std::vector<std::string>& values,
                  const std::string& suffix, std::function<void(const std::string&)> choose,
                  std::function<std::string()> current) {
  GameObject& holder = make(parent, name, at, {1200, 220});
  const float y = -50;
  kit::label(holder, prefix + "Caption", caption, {0, 50}, {700, 56}, look::kHeading);
  auto& marks = holder.add_component<kit::ChosenMarks>();
  std::vector<GameObject*> buttons;
  for (const std::string& value : values) {
    // `choose` and `value` are captured by copy: `value` refers into a vector local to the calling
    // builder, which no longer exists when the button is pressed. The suffix goes into the caption
    // only, so "2" gives the object "Players2" with the caption "2 Players".
    engine::Button& b = make_button(holder, prefix + value, value + suffix, {0, y},
                                    [choose, value] { choose(value); }, kChoiceSize);
    buttons.push_back(&b.game_object());
    // The mark compares text, so the getter must return the value exactly as the button passes it:
    // "6" marks "Players6", while "6 Players" would mark nothing. An empty getter marks nothing
    // either.
    marks.choices.push_back({Ref<GameObject>(b.game_object()),
                             [current, value] { return current && current() == value; }});
  }
  // Until here the buttons all sit on the same point; this call spreads them into a row.
  kit::lay_row(buttons, {0, y}, kChoiceSize, look::kMargin * 2);
}

// The list lobbies: seat counts and the list button, the hidden list with its header, and
// the row template whose children are `columns` followed by the join button.
void build_list_lobby(GameObject& root, const char* title, const char* lobbyname,
                      const kit::Column (&columns)[4]) {
  auto& lobby = make(root, "APIManager", {0, 0}, {0, 0}).add_component<APIManager>();
  lobby.lobbyname = lobbyname;
  GameObject& canvas = make_canvas(root, title, on(lobby, [](APIManager& l) { l.homescene(); }));

  GameObject& number_ui = make(canvas, "NumberUI", {0, 0}, {1200, 560});
  std::vector<std::string> counts(std::begin(kLobbySeatCounts), std::end(kLobbySeatCounts));
  // With the lobby gone the getter returns an empty string, which equals none of the seat counts,
  // so no button is marked.
  make_choices(
      number_ui, "SeatChoices", {0, 120}, "Players", "Players", counts, " Players",
      [l = Ref<APIManager>(lobby)](const std::string& count) {
        if (l) l->playerselectbutton(count);
      },
      [l = Ref<APIManager>(lobby)] { return l ? l->Playernumber : std::string(); });
  make_button(number_ui, "PlayButton", "Show Tables", {0, -120},
              on(lobby, [](APIManager& l) { l.SendLobbyRequest(); }), {300, 80});

  // The list fills the screen under the title row: its header, then the rows.
  const float width = kit::width_of(columns) + kJoinColumn;
  // With kTopRow written out this is 540 - 2 * kMargin - kButton.y, one margin below the title
  // row. The list is placed by its centre, hence the midpoint of its two edges below.
  const float list_top = kTopRow - look::kButton.y / 2 - look::kMargin;
  const float list_bottom = -540 + look::kMargin;
  GameObject& table = make(canvas, "TableList", {0, (list_top + list_bottom) / 2},
                           {width, list_top - list_bottom});
  std::vector<kit::Column> all(std::begin(columns), std::end(columns));
  // The header gets a fifth, blank column so that it spans the full width. The row template below
  // takes only the four data columns, since its Join button fills that space.
  all.push_back({"JoinColumn", "", kJoinColumn, kit::kCenter});
  const float list_height = list_top - list_bottom;
  // Half a header height below the list's top edge, so the two top edges meet. look::kRowHeight is
  // the kit's constant and separate from the 88-pixel kRowHeight that sizes the table rows.
  GameObject& header = kit::header_row(table, all, {0, list_height / 2 - look::kRowHeight / 2});
  header.set_name("Header");
  // The rows start right under the header, inside the list's own rectangle.
  const float content_height = list_height - look::kRowHeight - 8;
  // The centre is chosen so that the content's bottom edge rests on the list's bottom edge; the 8
  // pixels taken off its height become the gap under the header.
  GameObject& content =
      make(table, "Content", {0, -list_height / 2 + content_height / 2}, {width, content_height});
  table.add_component<engine::ScrollList>().set_content(&content);
  table.set_active(false);

  GameObject& templates = make(root, "Templates", {0, 0}, {0, 0});
  const std::vector<kit::Column> cells(std::begin(columns), std::end(columns));
  GameObject& row = kit::row(templates, "TableRow", cells, width, true);
  row.set_size({width, kRowHeight});
  // Each row's clone gets its own listener when the lobby builds it.
  kit::button(row, "Join", "Join", {width / 2 - kJoinColumn / 2, 0}, kJoinSize);
  // The template is hidden through its parent, so a clone placed under "Content" does not inherit
  // that hiding.
  templates.set_active(false);

  lobby.tableprefab = row;
  lobby.tableparent = content;
  lobby.table = table;
  lobby.numberUI = number_ui;
}

void build_point_lobby(engine::Engine&, GameObject& root) {
  // build_list_lobby takes a reference to an array of exactly four columns, so adding or removing
  // one here means changing its signature too.
  static const kit::Column kColumns[4] = {{"PointValue", "Point Value", 300, kit::kRight},
                                          {"BootValue", "Boot Value", 300, kit::kRight},
                                          {"Players", "Players", 260, kit::kRight},
                                          {"Online", "Online", 260, kit::kRight}};
  build_list_lobby(root, "Point Rummy", "Rummy", kColumns);
}

void build_pool_lobby(engine::Engine&, GameObject& root) {
  // The fee column keeps the object name "BootValue" used by the point lobby; only its heading
  // differs.
  static const kit::Column kColumns[4] = {{"Number", "No.", 160, kit::kRight},
                                          {"Pool", "Pool", 360, kit::kLeft},
                                          {"BootValue", "Entry Fee", 300, kit::kRight},
                                          {"Online", "Online", 260, kit::kRight}};
  build_list_lobby(root, "Pool Rummy", "Pool", kColumns);
}

void build_deal_lobby(engine::Engine& e, GameObject& root) {
  auto& lobby =
      make(root, "DealRoundManager", {0, 0}, {0, 0}).add_component<DealRoundManager>();
  GameObject& canvas =
      make_canvas(root, "Deals Rummy", on(lobby, [](DealRoundManager& l) { l.LoadHomeScene(); }));
  // Both getters below read this shared record and not the component, so a choice it already holds
  // is marked before any press. They keep a plain pointer, which relies on the record outliving
  // the scene.
  DRummy_Data* record = &e.shared<DRummy_Data>();

  std::vector<std::string> values(std::begin(kDealBootValues), std::end(kDealBootValues));
  make_choices(
      canvas, "BootChoices", {0, 200}, "Boot Value", "Boot", values, "",
      [l = Ref<DealRoundManager>(lobby)](const std::string& boot) {
        if (l) l->DealSelectButton(boot);
      },
      [record] { return record->boot_value; });
  std::vector<std::string> counts(std::begin(kLobbySeatCounts), std::end(kLobbySeatCounts));
  // This 220-pixel holder spans y from -170 to 50 and the one above from 90 to 310, which leaves
  // 40 pixels between them. The play button's top edge is at -260.
  make_choices(
      canvas, "SeatChoices", {0, -60}, "Players", "Players", counts, " Players",
      [l = Ref<DealRoundManager>(lobby)](const std::string& count) {
        if (l) l->DealSelectnoofplayersButton(count);
      },
      [record] { return record->no_of_players; });
  make_button(canvas, "PlayButton", "Play", {0, -300},
              on(lobby, [](DealRoundManager& l) { l.startdealrummy(); }), {300, 80});
}

}  // namespace

// Must run before any of these scenes is loaded. The names have to match, character for character,
// the ones Mainpanel::OnMaonPanel loads.
void register_lobby_scenes(engine::Engine& engine) {
  engine.register_scene("Join_Table", build_point_lobby);
  engine.register_scene("Join_Table(Pool)", build_pool_lobby);
  engine.register_scene("Join_Table(Deal)", build_deal_lobby);
}

}  // namespace Quorvanta
