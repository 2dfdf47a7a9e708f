/*
 * Fills the withdrawal screen from the server and sends a withdrawal when the player picks an
 * option. The screen component lists the options as cloned rows and copies each option's id,
 * amount and picture name into the Redeem component on its row. A click there checks the balance
 * in the session record, posts the request and reports back through Instance(), which works once
 * the screen's awake() has registered it. Index_Ok is the state the two share: it decides where
 * the OK button leads next.
 */
#include "account_wallet/withdrawal_logs.h"

#include "common/app_instance.h"
#include "common/decimal_number.h"
#include "common/picture_download.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->set_active(on);
}

}  // namespace

// Compared as numbers because as text "90" would sort above "100". A balance of "500" does not
// cover an amount of "500", while "500.01" does.
bool covers(const std::string& winning_wallet, const std::string& amount) {
  const auto winning = common::Decimal::parse(winning_wallet);
  const auto price = common::Decimal::parse(amount);
  return winning && price && *winning > *price;
}

std::string withdrawal_status_word(const std::string& status) {
  if (status == "0") return "Pending";
  if (status == "1") return "Approve";
  return "Reject";
}

// --- the screen ---

WithDrawalLogs* WithDrawalLogs::Instance(engine::Engine& engine) {
  return common::instance<WithDrawalLogs>(engine);
}

// A record assigned before waking is kept. OnRedeem() dereferences CurrentPackage unchecked, so
// this has to run first.
void WithDrawalLogs::awake() {
  common::set_instance(engine(), this);
  if (!CurrentPackage) CurrentPackage = &engine().shared<Quorvanta::Manager>();
}

// The balances come from the session record at once and do not wait for the option list, which
// arrives later.
void WithDrawalLogs::OnRedeem() {
  show(WithDrawalLogsDetial.Withdraw, false);
  show(WithDrawalLogsDetial.Redeem, true);
  const Quorvanta::Manager& session = *CurrentPackage;
  set_label(WithDrawalLogsDetial.Total.get(), session.Wallet);
  set_label(WithDrawalLogsDetial.Bonus.get(), session.Bonus_wallet);
  set_label(WithDrawalLogsDetial.WinningWallet.get(), session.winning_wallet);
  set_label(WithDrawalLogsDetial.UnutilizedWallet.get(), session.unutilized_wallet);
  start_step(list_options());
}

// Old rows are cleared only after a reply with code 200, so a failed request leaves the previous
// options on screen.
engine::Task<> WithDrawalLogs::list_options() {
  Quorvanta::RestRequest request{"api/Redeem/list"};
  request.form.add_user_id().add_token();
  auto result =
      co_await Quorvanta::post_rest<Redeem_M::Redeem_Outputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  Redeem_Output = std::move(*result.reply);
  if (Redeem_Output.code != 200) co_return;
  HistroyDetails& rows = Redeem_Detail.HistroyDetail;
  clear_rows(rows);
  for (const Redeem_M::List& option : Redeem_Output.List) {
    engine::GameObject& row = add_row(engine(), rows);
    set_row_label(row, 1, option.title);
    set_row_label(row, 3, option.amount);
    engine::GameObject* button = row.child(2);
    Redeem* redeem = button ? button->get_component<Redeem>() : nullptr;
    if (!redeem) continue;
    // Redeem::start() reads img to fetch the picture, and a click reads the other two, so all
    // three must be filled in before either happens.
    redeem->amount = option.amount;
    redeem->Redeem_Id = option.id;
    redeem->img = option.img;
  }
}

void WithDrawalLogs::OnWithdrawalLog() { start_step(list_withdrawals()); }

// Nothing is shown or hidden until a reply with code 200 arrives; on failure the screen stays as
// it was.
engine::Task<> WithDrawalLogs::list_withdrawals() {
  Quorvanta::RestRequest request{"api/User/withdrawal_log"};
  request.form.add_user_id().add_token();
  request.check_invalid = true;
  auto result =
      co_await Quorvanta::post_rest<WithDrawalLogsOutputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  WithDrawalLogsOutput = std::move(*result.reply);
  if (WithDrawalLogsOutput.code != 200) co_return;
  show(WithDrawalLogsDetial.Panel, true);
  show(WithDrawalLogsDetial.Withdraw, true);
  // The log and the redeem options share one place on the screen: the log shows alone, as
  // the options view shows alone when it opens.
  show(WithDrawalLogsDetial.Redeem, false);
  for (auto& row : WithDrawalLogsDetial.Clone)
    if (row) row->destroy();
  WithDrawalLogsDetial.Clone.clear();
  // The newest withdrawal comes last in the reply and first on the screen.
  const auto& data = WithDrawalLogsOutput.data;
  // Reply ids 7, 8, 9 become rows 9, 8, 7.
  for (auto it = data.rbegin(); it != data.rend(); ++it) {
    engine::GameObject& row =
        clone_row(engine(), WithDrawalLogsDetial.Prefab, WithDrawalLogsDetial.Parent.get());
    WithDrawalLogsDetial.go = engine::Ref<engine::GameObject>(&row);
    WithDrawalLogsDetial.Clone.emplace_back(&row);
    set_row_label(row, 0, it->id);
    set_row_label(row, 1, it->coin);
    set_row_label(row, 2, withdrawal_status_word(it->status));
    set_row_label(row, 3, it->created_date);
  }
}

// Index_Ok starts at 0, which leads back to the profile panel. RedeemClick() sets it to 1, so OK
// then closes the answer box and requests the log again.
void WithDrawalLogs::OnOk() {
  switch (Index_Ok) {
    case 0:
    case 2:
      show(ProfilePanel, true);
      show(WithDrawalLogsDetial.Panel, false);
      show(WithDrawalLogsDetial.Withdraw, false);
      show(WithDrawalLogsDetial.Redeem, false);
      return;
    case 1:
      show(Redeem_Detail.MessagePanel, false);
      show(WithDrawalLogsDetial.Withdraw, true);
      show(WithDrawalLogsDetial.Redeem, false);
      OnWithdrawalLog();
      return;
    default:
      return;
  }
}

// The box opens even if its label is missing; only the text is then left unset.
void WithDrawalLogs::show_message(const std::string& text) {
  engine::GameObject* box = Redeem_Detail.MessagePanel.get();
  if (!box) return;
  box->set_active(true);
  engine::GameObject* holder = box->child(0);
  engine::GameObject* label = holder ? holder->child(1) : nullptr;
  if (auto* t = label ? label->get_component<engine::Text>() : nullptr) t->set_text(text);
}

void WithDrawalLogs::show_notice(const std::string& text) {
  if (!WithDrawalLogsDetial.NoLogsFound) return;
  WithDrawalLogsDetial.NoLogsFound->set_active(true);
  set_label(WithDrawalLogsDetial.NoLogsFound.get(), text);
}

// --- one option ---

void Redeem::awake() {
  auto* button = game_object().get_component<engine::Button>();
  if (!button) return;
  button->on_click().connect([self = engine::Ref<Redeem>(this)] {
    if (self) self->RedeemClick();
  });
}

// The picture is loaded here and not in awake() because img is assigned after the row has been
// created.
void Redeem::start() {
  if (!data) data = &engine().shared<Quorvanta::Manager>();
  if (!img.empty()) start_step(load_picture());
}

// On failure the row keeps the image it has, and the error goes to the debug log only.
engine::Task<> Redeem::load_picture() {
  common::PictureResult picture = co_await common::download_picture(&engine(), "data/Redeem/", img);
  if (!picture.ok()) {
    engine::log::debug("Error: " + picture.error);
    co_return;
  }
  if (redeem_Image) redeem_Image->set_sprite(*picture.sprite);
  co_await engine::next_frame();
}

void Redeem::RedeemClick() {
  // Repeated from start() so that a click arriving first still has a record; withdraw() relies on
  // data being set.
  if (!data) data = &engine().shared<Quorvanta::Manager>();
  WithDrawalLogs* screen = WithDrawalLogs::Instance(engine());
  if (screen) screen->Index_Ok = 1;
  WinningWallet = data->winning_wallet;
  if (!covers(WinningWallet, amount)) {
    if (screen) screen->show_notice("Insufficient coin");
    return;
  }
  start_step(withdraw());
}

engine::Task<> Redeem::withdraw() {
  Quorvanta::RestRequest request{"api/Redeem/Withdraw"};
  request.form.add_user_id().add_token().add("mobile", data->Mobile).add("redeem_id", Redeem_Id);
  auto result = co_await Quorvanta::post_rest<RedeemOutputs>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  RedeemOutput = std::move(*result.reply);
  // The screen is looked up again after the wait, since it may have gone meanwhile. The server's
  // message is shown for any code, refusals included, but the profile is requested only after code
  // 200.
  if (WithDrawalLogs* screen = WithDrawalLogs::Instance(engine()))
    screen->show_message(RedeemOutput.message);
  if (RedeemOutput.code != 200) co_return;

  Quorvanta::RestRequest refresh{"api//User/profile"};
  refresh.form.add("fcm", data->Fcm).add("app_version", data->App_version).add_user_id("id").add_token();
  auto profile = co_await Quorvanta::post_rest<Profile::ProfileAPIs>(&engine(), std::move(refresh));
  if (profile.ok()) ProfileAPI = std::move(*profile.reply);
}

}  // namespace account_wallet
