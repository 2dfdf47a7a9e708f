#pragma once
// The table connection: the component that owns the live link between one rummy table scene
// and the game server. When its object is enabled it fills the player's own seat, opens one
// Socket.IO socket on the table's namespace and registers the table protocol's handlers; every
// connect asks the server for a seat ("get-table"). It sends the player's moves for the hand
// manager (it is the hand's TableLink), answers the server's replies by driving the hand, and
// takes the player home when the table is left.
//
// One class, TableConnection, carries the fields and the behaviour; the three variant classes
// (CachetaConnection for Point Rummy, PoolRummyConnection, DRummyConnection) give it their
// TableVariant and their hand-off record, under the names their scenes use:
//
//   auto& c = connection_object.add_component<PoolRummyConnection>();
//   c.ControllerDetail.CustomNamespace = "/pool";
//   c.poolrummyobject = &engine.shared<Quorvanta::PoolrummyData>();
//   c.rummymanager = hand.manager_object;     // the connection deals by switching it on
//
// The decisions (what an emit carries, what a reply means) live in table_protocol.h; the
// handlers here only read an event through it and apply the result. The socket belongs to the
// connection: it is closed and dropped, with every handler, when the connection's object is
// disabled or destroyed (after the leave request where one is sent), and before a new set-up
// opens a new one. A handler of an earlier link never runs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/invoker.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_toggle.h"
#include "net/socket_io.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/table_link.h"
#include "rummy_table/table_protocol.h"
#include "rummy_table/status_records.h"
#include "rummy_table/table_records.h"
#include "rummy_table/table_variant.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/new_audio_manager.h"

namespace rummy_table {

// The socket settings of a table, set in the scene.
struct ControllerDetails {
  std::string Address;          // not read
  std::string Port;             // not read
  std::string CustomNamespace;  // the table socket's namespace
  std::string Status;           // an extra event, only logged ("Socket " + text)
  std::string RummyStatus;      // not read
  std::string Counter;          // a second extra event, only logged ("Socket 2 " + text)
  bool IsConnection = false;    // false after every disconnect; nothing reads it
  std::string RummySocket;      // not read
  std::string Rummystatus;      // not read
};

// The part of the profile object that a seat uses: whether a downloaded picture may be shown
// on the seat, and the last one shown.
class SeatProfile final : public engine::ComponentOf<SeatProfile> {
 public:
  bool IsProfileImage = true;
  std::optional<engine::Sprite> sSprite;
};

inline constexpr char kHomeScene[] = "OPTHomePage";
inline constexpr char kDisconnectedText[] = "Disconnected";

class TableConnection : public rummy_hand::TableLink {
 public:
  using MyJSONObject = rummy_table::MyJSONObject;

  explicit TableConnection(const TableVariant& variant);
  TableConnection(const TableConnection&) = delete;
  TableConnection& operator=(const TableConnection&) = delete;
  ~TableConnection() override;

  const TableVariant& variant() const { return *variant_; }
  // The hand manager on `rummymanager`, or nullptr.
  rummy_hand::HandManager* hand() const;
  // Whether the link of the latest set-up is open (false before set-up and after close).
  bool has_link() const { return socket_ != nullptr; }

  // ------------------------------------------------------------ the hand's emits (TableLink)
  void API_CALL_get_card() override;
  void API_CALL_get_drop_card() override;
  void API_CALL_drop_card(std::string card) override;
  void API_CALL_declare() override;
  void API_CALL_Wrongdeclare() override;
  std::vector<std::string>& card_names() override { return cardNames; }
  std::string asked_card() const override { return askedCard; }
  std::optional<std::string> table_joker() const override;
  std::optional<bool> table_declare() const override;

  // ------------------------------------------------------------ the table's other emits
  void API_CALL_get_table();
  void StartGame();
  void API_CALL_getCardList();
  void API_CALL_pack_game();
  void API_CALL_declareBack();
  void CALL_Leave_table();
  // The hand JSON of the hand as the hand manager holds it now; refreshes list1 ... list6,
  // groupcount, finalCardsList and the manager's check1 ... check6.
  std::string cardswithme();

  // ------------------------------------------------------------ leaving, controls
  // Leaves the table: the leave request now (Point first grants the permission).
  void leave();
  // The leave step: the leave request, then a 1 s wait.
  engine::Task<> disconn();
  // The mute toggle, passed on to the scene's music manager when there is one.
  void adioplaypause(const engine::Toggle& toggle);
  // Opens or closes the information panel (Pool: flips `object`; may be null).
  void openclosepanel(engine::GameObject* object);

  // ------------------------------------------------------------ the status poll
  // Starts the timed step Request for one "trigger"; `gamedata` is only logged.
  void API_CALL_status(std::string gamedata);
  // The status request and the application of its reply; ends without a request while no
  // seat is known (no table id).
  engine::Task<> Request(std::string gamedata);
  // Applies one status reply body (the steps after the transfer).
  engine::Task<> apply_status(std::string body);

  // ------------------------------------------------------------ end of round (round_end.cc)
  // The round is over (status 2, once per game): the result panel, then the variant's rule.
  // `final_view` is the reply read as the game-over view, `body` the reply's text.
  void end_of_round(RootObject2 final_view, const std::string& body);
  // Hides the hand's group, declare and declare-back buttons; a tick every second from 1 s on.
  void StartCountdown();
  void UpdateCountdown();
  // The new-game reset: the seats, the hand, the panel and the table cleared, "start-game",
  // then 2 s.
  engine::Task<> resettostart();
  // The points table of Pool and Deals, opened and closed by the scene's controls.
  void showpoints();
  void closeshowpoints();

  // ------------------------------------------------------------ seats, draws, the pile
  // Lays out the seats from the table state, the player's own first.
  void showTableUsers();
  // The last draw of the table state: a card back flies to the seat of an opponent who drew.
  void show_last_draw();
  // The dropped and waiting badges from the table state's players of the game.
  void show_badges();
  // Redraws the open pile with the table state's top card.
  void displaylatestdropcardtrigger();
  // The first object of `deck` whose name in lower case is `nameToFind`, or nullptr.
  engine::GameObject* FindGameObjectByName(const std::string& nameToFind) const;
  // The draw flight: a clone of `card` under `parent` moves from its place to `targetPosition`
  // in `duration` seconds, then goes.
  engine::Task<> movecardafterchaal(engine::Ref<engine::GameObject> card, double duration,
                                    engine::Vec3 startPosition, engine::Vec3 targetPosition,
                                    engine::Ref<engine::GameObject> parent);

  // ------------------------------------------------------------ socket handlers
  void OnConnected();
  void OnDisconnected(const std::string& reason);
  void OnNumber(const std::string& text);
  void onStatus(const std::string& text);
  void OnGetTableResponse(const std::string& text);
  void OnGetCardResponse(const std::string& text);
  void OnGetOneCardResponse(const std::string& text);
  void OnDropResponse(const std::string& text);
  void OnGetDropCardResponse(const std::string& text);
  void OnGetDropGameResponse(const std::string& text);
  void OnGetDeclareBackGameResponse(const std::string& text);
  void OnGetDeclareGameResponse(const std::string& text);
  void OnGetWrongDeclareGameResponse(const std::string& text);
  void OnLeaveTableResponse(const std::string& text);
  void OnTriggerResponse(const std::string& text);
  void OnStartGameResponse(const std::string& text);
  void OnRummyTimerResponse(const std::string& text);

  // A seat picture: "data/post/" + `ProfileAvatar` into `img` and the seat's frame, while the
  // seat's `det` lets pictures show.
  engine::Task<> DownloadImage(std::string ProfileAvatar, engine::Ref<engine::Image> img,
                               engine::Ref<SeatProfile> det);

  // ================================================================ fields
  // --- link and identity ---
  ControllerDetails ControllerDetail;
  engine::Ref<engine::Text> connectiontext;
  Quorvanta::Manager* data = nullptr;  // the session record (not owned); unset: the app's

  // --- server replies and values kept ---
  SocketResponse socketResponse;
  std::vector<CachetaGameData> gameDataList;  // element 0: the latest table state
  std::vector<RootObject2> gameDataListFinal;
  GameData gameData;
  std::vector<JsonCardData> mycarddata;
  std::vector<std::string> cardNames;  // the dealt hand, lower case
  std::string askedCard;
  std::string gameID;
  int chaaltimer = 0;
  bool declared = false;
  bool gamestarted = false;    // the hand was asked for in this game
  bool isgamestarted = false;  // Point's banner: a game runs
  bool Done = false;           // the end of round ran in this game
  bool drawcards = false;      // the open pile started the deal in this game
  bool iamagameuser = false;   // the player was in a game at this table
  std::vector<std::string> cardsdropped;  // each new top card of the open pile in this game

  // --- hand snapshot of the last hand JSON ---
  rummy_hand::CardList list1, list2, list3, list4, list5, list6;
  int groupcount = 0;
  std::vector<finalcarddata> finalCardsList;

  // --- hand manager, seats and table objects ---
  engine::Ref<engine::GameObject> rummymanager;
  std::vector<engine::Ref<engine::GameObject>> profiles;  // index 0: the player's own seat
  std::vector<engine::Ref<engine::Image>> profileimage;
  std::optional<engine::Sprite> maskimage;
  std::optional<engine::Sprite> circle;
  engine::Ref<engine::Text> join;  // the waiting banner
  engine::Ref<engine::GameObject> join2;
  engine::Ref<engine::Text> info;  // the table line
  engine::Ref<engine::Text> gameidtext;
  engine::Ref<engine::Text> sockettimertext;
  std::vector<TableUser> placementdata;  // the seats of the last applied reply, own first
  int CountImage = 0;
  std::string currentchaalid;  // the drawer last shown
  engine::Ref<engine::GameObject> backcard;  // the card back that flies
  std::vector<engine::Ref<engine::GameObject>> deck;  // one object per card name
  float countdownTime = 5;

  // --- result panel and points table (round_end.cc) ---
  engine::Ref<engine::GameObject> panel;  // 5/0 the joker image; 7, 8 the round and table views
  engine::Ref<engine::GameObject> resultprefab;
  engine::Ref<engine::GameObject> resultcontent;
  std::vector<engine::Ref<engine::GameObject>> jokercards;  // one card picture per card name
  std::optional<engine::Sprite> jokertoshow;
  std::string jokername;
  std::optional<engine::Sprite> defaultsprite;  // a card back
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::GameObject> showpointpanel;  // child 3: the header row
  engine::Ref<engine::GameObject> pointshowprefab;
  engine::Ref<engine::GameObject> pointscontent;
  engine::Invoker::Id countdown_call = 0;
  // The game (and the table's round count) whose round end was shown last; kept across the
  // reset, so that the replies that still report that finished game before the next one starts
  // show nothing twice and deal nothing.
  std::string round_ended_game_id;
  int round_ended_round = 0;
  // Whether `state` reports the game whose round end was shown last.
  bool is_finished_game(const CachetaGameData& state) const {
    return !state.active_game_id.empty() && state.active_game_id == round_ended_game_id &&
           state.round == round_ended_round;
  }

  // --- sound toggle and information panel ---
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::GameObject> backPanel, targetPanel;
  engine::Vec2 targetPanelPosition{190, -230};
  engine::Vec2 backPanelSize{310, 350};
  engine::Vec2 targetPanelSize{290, 275};

 protected:
  // The seat count and stake that "get-table" carries, from the variant's hand-off record.
  virtual HandOff get_table_values() const = 0;
  // The seat count that selects the two-seat layout; nullptr where there is none.
  virtual const std::string* seat_layout_players() const = 0;
  // Point's leave permission (false at start, only ever set).
  bool leave_permission() const { return isexitonplaying_; }

  void start() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  Quorvanta::Manager& session() const;
  Identity identity() const;
  // Emits `object` as `event`, logged without the token; failures are logged.
  void send(const char* event, const nlohmann::json& object);
  // Shows a refusal for 3 s (through the hand manager where the variant says so).
  void show_message(const std::string& text);

  void fill_own_seat();
  void open_link();
  // Closes the socket and drops it with its handlers.
  void close_link();
  // A handler bound to the current link: it does nothing once that link is closed.
  net::SocketIo::Handler bind(void (TableConnection::*handler)(const std::string&));
  // The "drop-card" reply did not come, or could not be read: the awaited card glides back.
  void glide_back_awaited_card();
  // The variant's answer to "not on the table"; true when the rest of the reply still applies.
  bool not_on_table();
  void show_banner(bool show);
  void record_top_card();
  void animate_panel(bool open);
  // The 19 card slots of one result row from a player's flattened final hand.
  void fill_result_cards(engine::GameObject& row, const std::vector<std::string>& all_cards);

  // After a reconnection the server's list of the player's cards is asked for again: a reply
  // lost with the link (a discard made, a draw given) would otherwise leave the hand apart
  // from the server's for the rest of the game. The table state is asked for again too, once
  // the seat is back (OnGetTableResponse): a move made while the link was down (the turn
  // passed on, or come back to the player) would otherwise stay unseen until the next
  // "trigger", which may never come while the server waits for the player.
  void resync_after_reconnection();

  const TableVariant* variant_;
  std::unique_ptr<net::SocketIo> socket_;  // null without a link
  bool connected_before_ = false;  // the current link has connected once: the next is a reconnection
  bool resync_hand_ = false;       // a "my-card" reply is awaited to match the hand to
  // The seat reply of a reconnection is awaited: the table state is asked for once it comes,
  // since the "trigger"s sent while the link was down are lost.
  bool status_after_seat_ = false;
  // Counts set-ups and closes; a handler runs only for the link it was registered on.
  unsigned link_generation_ = 0;
  engine::Ref<Quorvanta::NewAudioManager> audiomanager_;
  engine::Vec2 backPanelPosition_{210, -130};
  bool isexitonplaying_ = false;
  engine::ScopedConnection toggle_link_;
};

// Point Rummy ("Rummy_13").
class CachetaConnection final : public engine::ComponentOf<CachetaConnection, TableConnection> {
 public:
  CachetaConnection() : ComponentOf(kPointTable) {}
  Quorvanta::RummyScriptable* rummyobject = nullptr;    // "get-table" values
  Quorvanta::RummyScriptable* rummyMainData = nullptr;  // the two-seat layout
  bool isexitonplaying() const { return leave_permission(); }

 protected:
  HandOff get_table_values() const override;
  const std::string* seat_layout_players() const override;
};

// Pool Rummy ("Pool_Rummy").
class PoolRummyConnection final
    : public engine::ComponentOf<PoolRummyConnection, TableConnection> {
 public:
  PoolRummyConnection() : ComponentOf(kPoolTable), gameid(gameID) {}
  Quorvanta::PoolrummyData* poolrummyobject = nullptr;
  std::string& gameid;

 protected:
  HandOff get_table_values() const override;
  const std::string* seat_layout_players() const override;
};

// Deals Rummy ("DealRummy").
class DRummyConnection final : public engine::ComponentOf<DRummyConnection, TableConnection> {
 public:
  DRummyConnection() : ComponentOf(kDealsTable), gameid(gameID) {}
  Quorvanta::DRummy_Data* Dealrummyobject = nullptr;
  std::string& gameid;

 protected:
  HandOff get_table_values() const override;
  const std::string* seat_layout_players() const override;
};

}  // namespace rummy_table
