/*
 * Runs the lobby: asks the server for tables, shows them as rows and takes the player into a table
 * scene. Enabling the object sends a seat check for Pool or Rummy, while SendLobbyRequest fetches
 * the list for the current lobby. A 200 reply to a list request rebuilds the rows, and a 205 leads
 * directly to the table the player already holds. Row clicks and 205 replies both write the stake
 * and seat count into a shared record before loading the Pool or Rummy scene.
 */
#include "session_lobby/api_manager.h"

#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "session_lobby/lobby_rules.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

namespace {

constexpr const char* kLudoPath = "api/ludo/get_table_master";

// A missing child or one without a Text is skipped, so a row template with fewer columns still
// works.
void set_child_text(engine::GameObject& row, std::size_t index, std::string text) {
  engine::GameObject* child = row.child(index);
  if (!child) return;
  if (auto* label = child->get_component<engine::Text>()) label->set_text(std::move(text));
}

// Gives an empty string when the child or its Text is missing, and that empty string then goes
// into the table record.
std::string child_text(const engine::GameObject& row, std::size_t index) {
  engine::GameObject* child = row.child(index);
  if (!child) return {};
  auto* label = child->get_component<engine::Text>();
  return label ? label->text() : std::string{};
}

}  // namespace

// Only unset pointers are filled, so records assigned beforehand are kept. start() and the
// requests dereference CurrentPackage without a test and depend on this having run.
void APIManager::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
  if (!rum) rum = &engine().shared<RummyScriptable>();
  if (!pool_data) pool_data = &engine().shared<PoolrummyData>();
}

void APIManager::on_enable() {
  // Every entry into the lobby asks again, so a player still seated goes straight back.
  if (lobbyname == "Pool")
    start_step(PoolPostRequestcheckfortable());
  else if (lobbyname == "Rummy")
    start_step(PostRequestCheckOnTable());
}

// Joins are tested against this copy of the wallet, not against the session record itself.
void APIManager::start() { walletBalance = lobby_wallet(*CurrentPackage); }

void APIManager::playerselectbutton(std::string players) { Playernumber = std::move(players); }

// The lobby name must match exactly; with any other name no request is sent.
void APIManager::SendLobbyRequest() {
  if (lobbyname == "Pool")
    start_step(PoolPostRequest());
  else if (lobbyname == "Rummy")
    start_step(PostRequest());
  else if (lobbyname == "Ludo")
    start_step(LudoPostRequest());
}

std::string APIManager::request_line() const {
  return "RES_Check + user_id: " + CurrentPackage->Id + " no_of_players: " + Playernumber;
}

namespace {

RestRequest table_request(const std::string& path, const std::string& players) {
  RestRequest req{path};
  req.form.add_user_id().add("no_of_players", players).add_token();
  return req;
}

}  // namespace

// Posts to the same path as PostRequest but acts only on 205 and 406. A 200 is ignored, so
// entering the lobby builds no rows.
engine::Task<> APIManager::PostRequestCheckOnTable() {
  RestRequest req = table_request(lobbiesurl, Playernumber);
  req.check_invalid = true;
  auto r = co_await post_lobby<ResponseData>(&engine(), CurrentPackage, std::move(req),
                                             request_line());
  // The reply is dereferenced only after this test; a failed request ends the step and leaves the
  // lobby as it was.
  if (!r.ok()) co_return;
  if (r.reply->code == 205)
    enter_point_table(r.transfer.body);
  else if (r.reply->code == 406)
    showtoastmessage(r.reply->message);
}

// Unlike the Rummy check, this one shows no message for a 406.
engine::Task<> APIManager::PoolPostRequestcheckfortable() {
  RestRequest req = table_request(rummypoollobbiesurl, Playernumber);
  req.check_invalid = true;
  auto r = co_await post_lobby<PoolResponseData>(&engine(), CurrentPackage, std::move(req),
                                                 request_line());
  if (!r.ok()) co_return;
  if (r.reply->code == 205) enter_pool_table(r.transfer.body);
}

engine::Task<> APIManager::PostRequest() {
  auto r = co_await post_lobby<ResponseData>(
      &engine(), CurrentPackage, table_request(lobbiesurl, Playernumber), request_line());
  if (!r.ok()) co_return;
  // Only the parsed reply is moved out. The raw body stays in r.transfer, and the 205 branch below
  // reads it again as a seated reply.
  responseData = std::move(*r.reply);
  if (responseData.code == 200) {
    // Must come before the first add_row, which places a row by the number already in the list.
    clear_rows();
    for (const TableData& entry : responseData.table_data) {
      // Children 0 to 3 are the texts filled below and child 4 carries the join button. rummyscene
      // reads children 1 and 2 back, so these indexes must change together.
      engine::GameObject* row = add_row(4, &APIManager::rummyscene);
      if (!row) break;
      set_child_text(*row, 0, entry.point_value);
      set_child_text(*row, 1, entry.boot_value);
      // The seat count chosen now; the join hands over this shown value.
      set_child_text(*row, 2, Playernumber);
      set_child_text(*row, 3, entry.online_members);
    }
    show_rows();
  } else if (responseData.code == 205) {
    enter_point_table(r.transfer.body);
  } else if (responseData.code == 406) {
    showtoastmessage(responseData.message);
  }
}

engine::Task<> APIManager::PoolPostRequest() {
  auto r = co_await post_lobby<PoolResponseData>(&engine(), CurrentPackage,
                                                 table_request(rummypoollobbiesurl, Playernumber));
  if (!r.ok()) co_return;
  poolresponseData = std::move(*r.reply);
  if (poolresponseData.code == 200) {
    clear_rows();
    std::size_t number = 0;
    for (const PoolTableData& entry : poolresponseData.table_data) {
      engine::GameObject* row = add_row(4, &APIManager::rummypoolscene);
      if (!row) break;
      // Pre-increment numbers the rows from 1. With a pool_point of 101, the first row reads "1"
      // and "Pool-101".
      set_child_text(*row, 0, std::to_string(++number));
      set_child_text(*row, 1, "Pool-" + entry.pool_point);
      set_child_text(*row, 2, entry.boot_value);
      set_child_text(*row, 3, entry.online_members);
    }
    show_rows();
  } else if (poolresponseData.code == 205) {
    enter_pool_table(r.transfer.body);
  }
}

// Ludo rows have three texts, which puts the button at child 3. Any code other than 200 leaves the
// existing rows in place, and there is no branch for a seated player.
engine::Task<> APIManager::LudoPostRequest() {
  RestRequest req = table_request(kLudoPath, Playernumber);
  req.check_invalid = true;
  req.failure_line = "RES_Check + Error: ";
  auto r = co_await post_lobby<LudoRoot>(&engine(), CurrentPackage, std::move(req));
  if (!r.ok()) co_return;
  LudoTableList = std::move(*r.reply);
  if (LudoTableList.code != 200) co_return;
  clear_rows();
  std::size_t number = 0;
  for (const TableData& entry : LudoTableList.table_data) {
    engine::GameObject* row = add_row(3, &APIManager::ludoscene);
    if (!row) break;
    set_child_text(*row, 0, std::to_string(++number));
    set_child_text(*row, 1, entry.boot_value);
    set_child_text(*row, 2, entry.online_members);
  }
  show_rows();
}

void APIManager::enter_point_table(const std::string& body) {
  auto seated = read_seated_reply(body, lobbiesurl);
  if (!seated) return;
  // front() needs at least one entry, so this relies on read_seated_reply giving a value only when
  // the seat list is not empty.
  const PlayerData& seat = seated->table_data.front();
  rum->no_of_players = seat.no_of_players;
  rum->boot_value = seat.boot_value;
  engine::log::debug("RES_Check + no_of_players + for code 205 + player number is " +
                     seat.no_of_players);
  // Back to the table the server holds for the player: no balance rule.
  engine().load_scene("Rummy_13");
}

void APIManager::enter_pool_table(const std::string& body) {
  auto seated = read_seated_reply(body, rummypoollobbiesurl);
  if (!seated) return;
  // The seat count of the table, not of the seat row.
  pool_data->no_of_players = seated->no_of_players;
  pool_data->boot_value = seated->table_data.front().boot_value;
  engine::log::debug("Pool Rummy Is Open.............");
  engine().load_scene("Pool_Rummy");
}

// Takes the values from the row's texts, not from responseData. If the rows were built for 2
// players and Playernumber has since become 6, the join still uses 2.
void APIManager::rummyscene(engine::GameObject* row) {
  if (!row) return;
  // The record takes the row as shown, before the rule: a refused join leaves it written.
  rum->no_of_players = child_text(*row, 2);
  rum->boot_value = child_text(*row, 1);
  join_if_covered(rum->boot_value, "Rummy_13");
}

void APIManager::rummypoolscene(engine::GameObject* row) {
  if (!row) return;
  // Pool rows don't show the seat count, so the current Playernumber is used here, even if it
  // changed after the rows were built. The stake is child 2 in this layout, not child 1.
  pool_data->no_of_players = Playernumber;
  pool_data->boot_value = child_text(*row, 2);
  join_if_covered(pool_data->boot_value, "Pool_Rummy");
}

// Ignores the row and makes no balance test, so neither the stake nor the seat count is recorded.
void APIManager::ludoscene(engine::GameObject*) { engine().load_scene("Ludo"); }

// Loads the scene only if the balance covers the stake; otherwise the player stays in the lobby
// and sees the message.
void APIManager::join_if_covered(const std::string& boot_value, const char* scene) {
  if (balance_covers(walletBalance, boot_value)) {
    engine().load_scene(scene);
    return;
  }
  showtoastmessage(kInsufficentBalance);
  engine::log::debug(kInsufficentBalance);
}

void APIManager::homescene() { engine().load_scene("OPTHomePage"); }

void APIManager::LeaveTableScene() { engine().load_scene("OPTHomePage"); }

void APIManager::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message), common::kPopupSeconds);
}

// A row may already have been destroyed elsewhere, which leaves its reference empty, hence the
// test. Clearing the list also restarts the placement at the top.
void APIManager::clear_rows() {
  for (const engine::Ref<engine::GameObject>& row : listofroom)
    if (row) row->destroy();
  listofroom.clear();
}

// Copies the template under the row parent and connects the button at button_child to join.
// Returns null when the template or parent is unset, which callers take as the signal to stop
// building.
engine::GameObject* APIManager::add_row(std::size_t button_child, Join join) {
  if (!tableprefab || !tableparent) {
    engine::log::warning("lobby has no row template or row parent; no rows built");
    return nullptr;
  }
  engine::GameObject& row = engine().instantiate(*tableprefab, tableparent.get());
  row.set_active(true);
  row.set_local_scale({1, 1, 1});
  // Rows stack downwards one template height apart, in reply order.
  const float step = tableprefab->size().y;
  const engine::Vec2 top = tableprefab->anchored_position();
  // The list size is read before this row is added. With a template 120 high at y = -50, the first
  // row lands at -50 and the third at -50 - 2 * 120 = -290.
  row.set_anchored_position({top.x, top.y - step * static_cast<float>(listofroom.size())});
  listofroom.emplace_back(row);
  if (engine::GameObject* child = row.child(button_child))
    if (auto* button = child->get_component<engine::Button>()) {
      // The click holds references, not raw pointers, because the lobby or the row may be gone by
      // then. Without the lobby nothing runs; a vanished row arrives as null, which the Rummy and
      // Pool handlers reject.
      engine::Ref<APIManager> self(this);
      engine::Ref<engine::GameObject> target(row);
      button->on_click().connect([self, target, join] {
        if (self) (self.get()->*join)(target.get());
      });
    }
  return &row;
}

// With no rows built, the view does not switch, so an empty reply leaves numberUI as it was.
void APIManager::show_rows() {
  if (listofroom.empty()) return;
  if (numberUI) numberUI->set_active(false);
  if (table) table->set_active(true);
}

}  // namespace Quorvanta
