#include "session_lobby/deal_round_manager.h"

#include <string>
#include <string_view>

#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/lobby_records.h"
#include "session_lobby/lobby_rules.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

namespace {
// Deals tables are entered as two-seat tables, whatever the reply says.
constexpr std::string_view kDealSeats = "2";
}  // namespace

common::Decimal DealRoundManager::kDefaultMinimum() { return *common::Decimal::parse("100"); }

void DealRoundManager::awake() {
  if (!CurrentPackage) CurrentPackage = &engine().shared<Manager>();
  if (!data) data = &engine().shared<DRummy_Data>();
}

void DealRoundManager::start() {
  walletBalance = lobby_wallet(*CurrentPackage);
  start_step(DealPostRequestcheckfortable());
}

void DealRoundManager::DealSelectButton(std::string bootvalue) {
  boot = bootvalue;
  data->boot_value = std::move(bootvalue);
}

void DealRoundManager::DealSelectnoofplayersButton(std::string playernumber) {
  playerNo = playernumber;
  data->no_of_players = std::move(playernumber);
}

void DealRoundManager::startdealrummy() {
  if (balance_covers(walletBalance, minimumBalancerequired)) {
    engine::log::debug("Load 100 amount tbl Scene .......   :");
    engine().load_scene("DealRummy");
  } else {
    showtoastmessage(kInsufficentBalance);
  }
}

void DealRoundManager::LoadHomeScene() { engine().load_scene("OPTHomePage"); }

void DealRoundManager::showtoastmessage(std::string message) {
  common::show_popup(engine(), std::move(message), common::kPopupSeconds);
}

engine::Task<> DealRoundManager::DealPostRequestcheckfortable() {
  RestRequest req{rummydealobbiesurl};
  req.form.add_user_id().add_token();
  auto r = co_await post_lobby<DealTableData>(&engine(), CurrentPackage, std::move(req));
  if (!r.ok() || r.reply->code != 205) co_return;
  if (r.reply->table_data.empty()) {
    log_seatless_reply(rummydealobbiesurl);
    co_return;
  }
  data->boot_value = r.reply->table_data.front().boot_value;
  // Deals tables are entered as two-seat tables, whatever the reply says. Moved in as a whole
  // string: g++ 12 takes a literal copied into a string inside a coroutine frame for an
  // overlapping copy (-Wrestrict).
  data->no_of_players = std::string(kDealSeats);
  engine().load_scene("DealRummy");
}

}  // namespace Quorvanta
