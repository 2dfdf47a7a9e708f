// The profile panel's history pages: each press asks for one list and shows the rows of its
// latest 200 answer. No reply reaches the log.

#include <exception>
#include <stdexcept>

#include "account_wallet/main_panel_api.h"
#include "account_wallet/money_text.h"
#include "account_wallet/row_list.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

namespace {

Quorvanta::RestRequest list_request(std::string path) {
  Quorvanta::RestRequest request{std::move(path)};
  request.form.add_user_id().add_token();
  return request;
}

// "Successfull" green for a paid withdrawal, "Pending" red for one waiting, "Rejected" red for
// one the staff turned down.
void set_withdrawal_status(engine::GameObject& row, const std::string& status) {
  engine::Text* label = row_label(row, 3);
  if (!label) return;
  const bool paid = status == "1";
  label->set_text(paid ? "Successfull" : status == "0" ? "Pending" : "Rejected");
  label->set_color(paid ? kGreen : kRed);
}

}  // namespace

void MainPanelAPI::OnWiningHistory() { start_step(PostWiningHistory()); }

void MainPanelAPI::OnGamelogHistory(int i) {
  Index_RD = i;
  start_step(PostGameHistory(i != 0 ? "api/User/wallet_history_roulette"
                                    : "api/User/wallet_history_dragon"));
}

void MainPanelAPI::OnRedeem_WithDrawal_log() { start_step(PostRedeem_WithDrawal_log()); }

void MainPanelAPI::OnRedeemList() { start_step(PostRedeemList()); }

engine::Task<> MainPanelAPI::PostWiningHistory() {
  auto result = co_await Quorvanta::post_rest<WiningHistory::WiningHistory_Outputs>(
      &engine(), list_request("api/User/winning_history"));
  if (!result.ok()) co_return;
  WiningHistory_Output = std::move(*result.reply);
  engine::GameObject* page = WiningHisyDetail.TransactionHistory.get();
  if (WiningHistory_Output.code != 200) {
    if (page) page->set_active(false);
    co_return;
  }
  HistroyDetails& rows = WiningHisyDetail.HistroyDetail;
  clear_rows(rows);
  if (page) page->set_active(true);
  const auto& entries = WiningHistory_Output.AllPurchase;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::GameObject& row = add_row(engine(), rows);
    set_row_label(row, 0, std::to_string(i));
    set_row_label(row, 1, entries[i].updated_date);
    set_row_label(row, 2, entries[i].type);
    set_row_label(row, 3, entries[i].coin);
  }
}

engine::Task<> MainPanelAPI::PostGameHistory(std::string url) {
  const bool roulette = Index_RD != 0;
  std::vector<Quorvant_Histroy_Dragon::GameLog> dragon;
  std::vector<Quorvant_Histroy_Roulette::GameLog> wheel;
  if (roulette) {
    auto result = co_await Quorvanta::post_rest<Quorvant_Histroy_Roulette::GameHistoryR_Outputs>(
        &engine(), list_request(std::move(url)));
    if (!result.ok() || result.reply->code != 200) co_return;
    wheel = std::move(result.reply->GameLog);
  } else {
    auto result = co_await Quorvanta::post_rest<Quorvant_Histroy_Dragon::GameHistoryD_Outputs>(
        &engine(), list_request(std::move(url)));
    if (!result.ok()) co_return;
    GameHistoryD_Output = std::move(*result.reply);
    if (GameHistoryD_Output.code != 200 || GameHistoryD_Output.GameLog.empty()) co_return;
    dragon = GameHistoryD_Output.GameLog;
  }

  clear_rows(HistroyDetail);
  auto add = [&](const std::string& id, const std::string& date, const std::string& amount,
                 const std::string& user_amount) {
    const auto stake = parse_amount(amount);
    const auto paid = parse_amount(user_amount);
    if (!stake || !paid) throw std::invalid_argument("an amount is not a number");
    const float difference = *paid - *stake;
    engine::GameObject& row = add_row(engine(), HistroyDetail);
    set_row_label(row, 0, id);
    set_row_label(row, 1, date);
    set_row_label(row, 2, roulette ? "Roulette" : "Dragon Tiger");
    if (engine::Text* label = row_label(row, 3)) {
      label->set_text(general_number(difference));
      label->set_color(difference > 0 ? kGreen : kRed);
    }
  };
  try {
    for (const auto& e : wheel) add(e.id, e.added_date, e.amount, e.user_amount);
    for (const auto& e : dragon) add(e.id, e.added_date, e.amount, e.user_amount);
  } catch (const std::exception& e) {
    // The rows made so far stay; the rest of this answer cannot be shown.
    engine::log::debug(std::string("e +") + e.what());
  }
}

engine::Task<> MainPanelAPI::PostRedeem_WithDrawal_log() {
  auto result = co_await Quorvanta::post_rest<Redeem_WithDrawal_log::RedeemWithDrawalLogOutputs>(
      &engine(), list_request("api/Redeem/WithDrawal_log"));
  if (!result.ok()) co_return;
  RedeemWithDrawalLogOutput = std::move(*result.reply);
  if (RedeemWithDrawalLogOutput.code != 200) co_return;
  if (RedeemWithDrawalLogDetail.RedeemHistoryPanel)
    RedeemWithDrawalLogDetail.RedeemHistoryPanel->set_active(true);
  HistroyDetails& rows = RedeemWithDrawalLogDetail.HistroyDetail;
  clear_rows(rows);
  for (const auto& entry : RedeemWithDrawalLogOutput.List) {
    engine::GameObject& row = add_row(engine(), rows);
    set_row_label(row, 0, entry.id);
    set_row_label(row, 1, entry.created_date);
    set_row_label(row, 2, entry.coin);
    set_withdrawal_status(row, entry.status);
  }
}

engine::Task<> MainPanelAPI::PostRedeemList() {
  // The options are shown by the withdrawal screen; this only asks for them.
  co_await Quorvanta::send_rest(&engine(), list_request("api/Redeem/list"));
}

}  // namespace account_wallet
