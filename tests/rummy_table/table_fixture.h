#pragma once
// A table scene on the manual clock whose sockets are scripted fakes: the app's socket factory
// hands out a FakeSocketIo per link and remembers each, so a test plays the game server and
// sees what the table sent, and whether the table dropped its socket.
//
//   open_table(RummyVariant::kPool);      // loads "Pool_Rummy"; the connection opens its link
//   server().deliver_connect();
//   run_frames(1);
//   EXPECT_EQ(server().emits()[0].event, "get-table");
//
// The session is player "77" with a per-user token; the hand-off records name a six-seat
// table at stake "100".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/net_fixture.h"
#include "common/popup_message.h"
#include "engine/ui_graphics.h"
#include "net/fake_socket_io.h"
#include "rummy_hand/card.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_hand/hand_scene.h"
#include "rummy_table/table_connection.h"
#include "rummy_table/table_scene.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"

namespace rummy_table::testing {

inline constexpr char kUserToken[] = "per-user-token-0123";

// One link the table opened: the fake behind it and whether the table has let go of it.
struct OpenedLink {
  std::string nsp;
  std::shared_ptr<net::FakeSocketIo> fake;
  bool dropped = false;
};

// What the connection owns: forwards to the fake, and records when it is destroyed.
class LinkHandle final : public net::SocketIo {
 public:
  explicit LinkHandle(std::shared_ptr<OpenedLink> link) : link_(std::move(link)) {}
  ~LinkHandle() override { link_->dropped = true; }
  void on(const std::string& event, Handler handler) override {
    link_->fake->on(event, std::move(handler));
  }
  void on_connect(std::function<void()> handler) override {
    link_->fake->on_connect(std::move(handler));
  }
  void on_disconnect(std::function<void(const std::string&)> handler) override {
    link_->fake->on_disconnect(std::move(handler));
  }
  void on_connect_error(std::function<void(const std::string&)> handler) override {
    link_->fake->on_connect_error(std::move(handler));
  }
  void emit(const std::string& event, const nlohmann::json& object) override {
    link_->fake->emit(event, object);
  }
  void open() override { link_->fake->open(); }
  void close() override { link_->fake->close(); }
  bool connected() const override { return link_->fake->connected(); }
  std::string id() const override { return link_->fake->id(); }

 private:
  std::shared_ptr<OpenedLink> link_;
};

// The game server as scripted fakes: each link a table opens is a FakeSocketIo, kept in
// `links` (which must outlive the engine's use of the factory).
inline void script_table_links(engine::Engine& engine, net::NetContext& net,
                               std::vector<std::shared_ptr<OpenedLink>>& links) {
  auto& backend = engine.shared<common::Backend>();
  backend.settings.socket_url = "http://127.0.0.1:9";
  backend.make_socket = [&net, &links](const std::string& nsp) {
    auto link = std::make_shared<OpenedLink>();
    link->nsp = nsp;
    link->fake = std::make_shared<net::FakeSocketIo>(net);
    links.push_back(link);
    return std::make_unique<LinkHandle>(link);
  };
}

// What the tests name each table by: its scene, its test name and the status request's path,
// as the REST server sees it.
struct TableNames {
  const char* scene;
  const char* test_name;
  const char* status_path;
};
inline const TableNames& names_of(rummy_hand::RummyVariant v) {
  static constexpr TableNames kPoint{"Rummy_13", "Point", "/api/rummy/status"};
  static constexpr TableNames kPool{"Pool_Rummy", "Pool", "/api/RummyPool/status"};
  static constexpr TableNames kDeals{"DealRummy", "Deals", "/api/RummyDeal/status"};
  switch (v) {
    case rummy_hand::RummyVariant::kPool:
      return kPool;
    case rummy_hand::RummyVariant::kDeals:
      return kDeals;
    case rummy_hand::RummyVariant::kPoint:
      break;
  }
  return kPoint;
}

inline const char* scene_of(rummy_hand::RummyVariant v) { return names_of(v).scene; }

inline std::string variant_test_name(
    const ::testing::TestParamInfo<rummy_hand::RummyVariant>& info) {
  return names_of(info.param).test_name;
}

inline const char* status_path(rummy_hand::RummyVariant v) { return names_of(v).status_path; }

// One entry of a status reply's "table_users", without a picture.
inline nlohmann::json seat_of(const std::string& id, const std::string& name = "",
                              const std::string& wallet = "0") {
  return {{"user_id", id}, {"name", name}, {"wallet", wallet}, {"profile_pic", ""}};
}

inline constexpr rummy_hand::RummyVariant kAllTables[] = {
    rummy_hand::RummyVariant::kPoint, rummy_hand::RummyVariant::kPool,
    rummy_hand::RummyVariant::kDeals};

// A dealt hand of four pure sequences; the wild card "rsa" makes aces jokers.
inline const std::vector<std::string> kDealtHand = {"RP2", "RP3", "RP4", "BL5", "BL6", "BL7", "RS9",
                                                    "RS10", "RSJ", "BP2", "BP3", "BP4", "BP5"};

class TableFixture : public test_support::NetAppTest {
 protected:
  TableFixture() {
    script_table_links(engine, net, links);
    auto& session = engine.shared<Quorvanta::Manager>();
    session.Id = "77";
    session.Token = kUserToken;
    session.Name = "Asha";
    session.Wallet = "1500";
    for (auto* record : {&engine.shared<Quorvanta::RummyScriptable>().no_of_players,
                         &engine.shared<Quorvanta::PoolrummyData>().no_of_players,
                         &engine.shared<Quorvanta::DRummy_Data>().no_of_players})
      *record = "6";
    engine.shared<Quorvanta::RummyScriptable>().boot_value = "100";
    engine.shared<Quorvanta::PoolrummyData>().boot_value = "100";
    engine.shared<Quorvanta::DRummy_Data>().boot_value = "100";
    register_table_scenes(engine);
  }

  void open_table(rummy_hand::RummyVariant v) {
    engine.load_scene(scene_of(v));
    run_frames(1);
    engine::GameObject* object = engine.find("TableConnection");
    ASSERT_NE(object, nullptr);
    connection_ = object->get_component<TableConnection>();
    ASSERT_TRUE(connection_);
    ASSERT_FALSE(links.empty()) << "the table opened no link";
  }

  TableConnection& table() { return *connection_; }
  rummy_hand::HandManager& gm() { return *connection_->hand(); }
  // The game server's side of the latest link.
  net::FakeSocketIo& server() { return *links.back()->fake; }

  // Connects, and the server answers the seat request with a table.
  void seat() {
    server().deliver_connect("sid-1");
    run_frames(1);
    server().deliver_event("get-table", R"({"code":200,"message":"ok","table_data":[{"table_id":"12"}]})");
    run_frames(1);
  }
  // Deals `names` (server spelling) with wild card "rsa" and waits for play.
  void deal(const std::vector<std::string>& names = kDealtHand) {
    CachetaGameData state;
    state.active_game_id = "5012";
    state.game_status = 1;
    state.joker = "rsa";
    table().gameDataList = {state};
    nlohmann::json cards = nlohmann::json::array();
    for (const std::string& n : names) cards.push_back({{"id", "1"}, {"card", n}});
    server().deliver_event("my-card", nlohmann::json{{"code", 200}, {"cards", cards}}.dump());
    for (int i = 0; i < 600 && !gm().canplay; ++i) run_frames(1);
    ASSERT_TRUE(gm().canplay) << "the deal did not finish";
    run_frames(1);
  }
  // The player's turn, a press on the deck and the server's card.
  void draw(const std::string& card) {
    gm().ischaal = true;
    gm().getcard = true;
    gm().deck_press();
    server().deliver_event("get-card", R"({"code":200,"card":[{"cards":")" + card + R"("}]})");
    run_for(0.7);
  }

  // Emitted events of the latest link, in order.
  std::vector<std::string> emitted() {
    std::vector<std::string> out;
    for (const auto& e : server().emits()) out.push_back(e.event);
    return out;
  }
  std::size_t count_of(const std::string& event) {
    std::size_t n = 0;
    for (const auto& e : server().emits()) n += e.event == event;
    return n;
  }
  const nlohmann::json& last(const std::string& event) {
    for (auto it = server().emits().rbegin(); it != server().emits().rend(); ++it)
      if (it->event == event) return it->object;
    static const nlohmann::json none;
    ADD_FAILURE() << "\"" << event << "\" was not sent";
    return none;
  }
  std::vector<std::string> popups() {
    return engine.shared<common::PopupMessages>().visible(engine.time());
  }

  // The hand card with this card name (lower case), or nullptr.
  engine::GameObject* in_hand(const std::string& name) {
    for (const rummy_hand::CardRef& c : gm().spawnedCards)
      if (rummy_hand::identity_of(c.get()) == name) return c.get();
    return nullptr;
  }
  std::vector<std::string> hand_names() {
    std::vector<std::string> out;
    for (const rummy_hand::CardRef& c : gm().spawnedCards)
      out.push_back(rummy_hand::identity_of(c.get()));
    return out;
  }

  std::vector<std::shared_ptr<OpenedLink>> links;

 private:
  engine::Ref<TableConnection> connection_;
};

}  // namespace rummy_table::testing
