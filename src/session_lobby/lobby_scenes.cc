#include "session_lobby/lobby_scenes.h"

#include <functional>
#include <string>

#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_scroll_list.h"
#include "session_lobby/api_manager.h"
#include "session_lobby/deal_round_manager.h"

namespace Quorvanta {

namespace {

// Positions are canvas pixels from the centre of a 1920 x 1080 screen.
constexpr engine::Vec2 kRowSize{1400, 90};
constexpr engine::Vec2 kButtonSize{260, 90};

engine::GameObject& make(engine::GameObject& parent, std::string name, engine::Vec2 at,
                         engine::Vec2 size) {
  engine::GameObject& obj = parent.create_child(std::move(name));
  obj.set_anchored_position(at);
  obj.set_size(size);
  return obj;
}

engine::Text& make_label(engine::GameObject& parent, std::string name, std::string text,
                         engine::Vec2 at, engine::Vec2 size = {300, 60}) {
  auto& label = make(parent, std::move(name), at, size).add_component<engine::Text>();
  label.set_text(std::move(text));
  label.set_font_size(28);
  return label;
}

engine::Button& make_button(engine::GameObject& parent, std::string name, std::string caption,
                            engine::Vec2 at, std::function<void()> press) {
  engine::GameObject& obj = make(parent, std::move(name), at, kButtonSize);
  obj.add_component<engine::Image>();
  auto& button = obj.add_component<engine::Button>();
  make_label(obj, "Label", std::move(caption), {0, 0}, kButtonSize);
  if (press) button.on_click().connect(std::move(press));
  return button;
}

// Calls `op` on the lobby component if it is still there when the button is pressed.
template <class Lobby, class Op>
std::function<void()> on(Lobby& lobby, Op op) {
  return [ref = engine::Ref<Lobby>(&lobby), op] {
    if (ref) op(*ref);
  };
}

engine::GameObject& make_canvas(engine::GameObject& root, const char* title) {
  engine::GameObject& canvas = make(root, "Canvas", {0, 0}, {1920, 1080});
  canvas.add_component<engine::Canvas>();
  make_label(canvas, "Title", title, {0, 460}, {800, 80});
  return canvas;
}

struct RowColumn {
  const char* name;
  const char* header;
};

// The list lobbies: seat counts and the list button, the hidden list with its header, and
// the row template whose children are `columns` followed by the join button.
void build_list_lobby(engine::GameObject& root, const char* title,
                      const char* lobbyname, const RowColumn (&columns)[4]) {
  engine::GameObject& canvas = make_canvas(root, title);
  auto& lobby = make(root, "APIManager", {0, 0}, {0, 0}).add_component<APIManager>();
  lobby.lobbyname = lobbyname;
  make_button(canvas, "BackButton", "Back", {-800, 460}, on(lobby, [](APIManager& l) {
                l.homescene();
              }));

  engine::GameObject& number_ui = make(canvas, "NumberUI", {0, 0}, {1200, 400});
  float x = -300;
  for (const char* seats : kLobbySeatCounts) {
    const std::string count = seats;
    make_button(number_ui, "Players" + count, count + " Players", {x, 100},
                on(lobby, [count](APIManager& l) { l.playerselectbutton(count); }));
    x += 300;
  }
  make_button(number_ui, "PlayButton", "Show Tables", {0, -100},
              on(lobby, [](APIManager& l) { l.SendLobbyRequest(); }));

  engine::GameObject& table = make(canvas, "TableList", {0, -40}, {1400, 800});
  engine::GameObject& header = make(table, "Header", {0, 340}, kRowSize);
  // The rows start right under the header, inside the list's own rectangle.
  engine::GameObject& content = make(table, "Content", {0, -50}, {1400, 680});
  table.add_component<engine::ScrollList>().set_content(&content);
  table.set_active(false);

  engine::GameObject& templates = make(root, "Templates", {0, 0}, {0, 0});
  engine::GameObject& row = make(templates, "TableRow", {0, 0}, kRowSize);
  row.add_component<engine::Image>();
  float column_x = -550;
  for (const RowColumn& column : columns) {
    make_label(header, column.name, column.header, {column_x, 0});
    make_label(row, column.name, "", {column_x, 0});
    column_x += 300;
  }
  // Each row's clone gets its own listener when the lobby builds it.
  make_button(row, "Join", "Join", {column_x, 0}, nullptr);
  templates.set_active(false);

  lobby.tableprefab = row;
  lobby.tableparent = content;
  lobby.table = table;
  lobby.numberUI = number_ui;
}

void build_point_lobby(engine::Engine&, engine::GameObject& root) {
  static constexpr RowColumn kColumns[4] = {{"PointValue", "Point Value"},
                                            {"BootValue", "Boot Value"},
                                            {"Players", "Players"},
                                            {"Online", "Online"}};
  build_list_lobby(root, "Point Rummy", "Rummy", kColumns);
}

void build_pool_lobby(engine::Engine&, engine::GameObject& root) {
  static constexpr RowColumn kColumns[4] = {
      {"Number", "No."}, {"Pool", "Pool"}, {"BootValue", "Entry Fee"}, {"Online", "Online"}};
  build_list_lobby(root, "Pool Rummy", "Pool", kColumns);
}

void build_deal_lobby(engine::Engine&, engine::GameObject& root) {
  engine::GameObject& canvas = make_canvas(root, "Deals Rummy");
  auto& lobby =
      make(root, "DealRoundManager", {0, 0}, {0, 0}).add_component<DealRoundManager>();
  make_button(canvas, "BackButton", "Back", {-800, 460},
              on(lobby, [](DealRoundManager& l) { l.LoadHomeScene(); }));

  make_label(canvas, "BootTitle", "Boot Value", {0, 260});
  float x = -300;
  for (const char* value : kDealBootValues) {
    const std::string boot = value;
    make_button(canvas, "Boot" + boot, boot, {x, 160},
                on(lobby, [boot](DealRoundManager& l) { l.DealSelectButton(boot); }));
    x += 300;
  }
  make_label(canvas, "PlayersTitle", "Players", {0, 20});
  x = -150;
  for (const char* seats : kLobbySeatCounts) {
    const std::string count = seats;
    make_button(canvas, "Players" + count, count + " Players", {x, -80},
                on(lobby, [count](DealRoundManager& l) { l.DealSelectnoofplayersButton(count); }));
    x += 300;
  }
  make_button(canvas, "PlayButton", "Play", {0, -300},
              on(lobby, [](DealRoundManager& l) { l.startdealrummy(); }));
}

}  // namespace

void register_lobby_scenes(engine::Engine& engine) {
  engine.register_scene("Join_Table", build_point_lobby);
  engine.register_scene("Join_Table(Pool)", build_pool_lobby);
  engine.register_scene("Join_Table(Deal)", build_deal_lobby);
}

}  // namespace Quorvanta
