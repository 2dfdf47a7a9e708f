#pragma once
// The Point Rummy lobby, the Pool Rummy lobby and the Ludo table list: one component, whose
// `lobbyname` ("Rummy", "Pool" or "Ludo") the scene sets and which picks the requests.
//
// On enable the Point and Pool lobbies ask whether the player already holds a seat; a 205
// reply writes the seat's values into the variant's hand-off record and opens the table at
// once. SendLobbyRequest lists the tables: every listing replaces the rows of the last one,
// and each row's join button writes the hand-off record and applies the balance rule:
//
//   lobby.playerselectbutton("6");
//   lobby.SendLobbyRequest();      // rows arrive with the reply, under `tableparent`
//   // press a row's child 4: rum gets the row's shown seat count and boot value, then
//   // "Rummy_13" opens when the wallet covers the boot value, else the refusal pop-up.
//
// Requests are refused before sending while the session has no API access token.

#include <optional>
#include <string>
#include <vector>

#include "common/decimal_number.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/lobby_records.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class APIManager : public engine::ComponentOf<APIManager> {
 public:
  std::string lobbyname;  // "Rummy", "Pool" or "Ludo"
  // Request paths, after the REST API base address.
  std::string lobbiesurl = "api/rummy/get_table_master";
  std::string rummypoollobbiesurl = "api/RummyPool/get_table_master";
  std::string Playernumber = "2";  // sent as no_of_players, shown on Point rows

  // The app's records unless the scene sets others (not owned).
  Manager* CurrentPackage = nullptr;
  RummyScriptable* rum = nullptr;
  PoolrummyData* pool_data = nullptr;

  engine::Ref<engine::GameObject> tableprefab;  // one row: children 0 to 4 (Ludo: 0 to 3)
  engine::Ref<engine::GameObject> tableparent;  // the rows' parent
  std::vector<engine::Ref<engine::GameObject>> listofroom;  // rows of the last listing
  engine::Ref<engine::GameObject> table;     // the list view, shown once rows exist
  engine::Ref<engine::GameObject> numberUI;  // the seat-count chooser, hidden once rows exist

  ResponseData responseData;
  PoolResponseData poolresponseData;
  LudoRoot LudoTableList;
  // The session's Wallet, read when the scene starts; nothing when it is not a number (every
  // join is then refused).
  std::optional<common::Decimal> walletBalance;

  void playerselectbutton(std::string players);
  void SendLobbyRequest();
  // Joins of one row (nullptr, or a row destroyed meanwhile, does nothing).
  void rummyscene(engine::GameObject* row);
  void rummypoolscene(engine::GameObject* row);
  void ludoscene(engine::GameObject* row);
  void homescene();
  void LeaveTableScene();
  void showtoastmessage(std::string message);

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;

 private:
  engine::Task<> PostRequestCheckOnTable();
  engine::Task<> PoolPostRequestcheckfortable();
  engine::Task<> PostRequest();
  engine::Task<> PoolPostRequest();
  engine::Task<> LudoPostRequest();

  // "RES_Check + user_id: ... no_of_players: ...", logged before the Point requests and the
  // Pool seated check.
  std::string request_line() const;
  void enter_point_table(const std::string& body);
  void enter_pool_table(const std::string& body);
  void join_if_covered(const std::string& boot_value, const char* scene);

  using Join = void (APIManager::*)(engine::GameObject*);
  // Removes the rows of the last listing.
  void clear_rows();
  // A new row at the end of the list, its button child wired to `join`; nullptr without a
  // template or a parent.
  engine::GameObject* add_row(std::size_t button_child, Join join);
  // Shows the list in place of the seat-count chooser once a listing built rows.
  void show_rows();
};

}  // namespace Quorvanta
