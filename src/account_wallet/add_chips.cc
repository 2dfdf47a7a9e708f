#include "account_wallet/add_chips.h"

#include <cctype>

#include "account_wallet/row_list.h"
#include "common/backend.h"
#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The address without its query and fragment: enough to tell which page failed, without the
// order's own values.
std::string address_for_log(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

bool is_payment_address(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon + 1 >= url.size()) return false;
  const std::string scheme = lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https" && scheme != "upi") return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

void AddChips::on_enable() { start_step(API_AddCash()); }

void AddChips::PlaceOrder(const std::string& id) { start_step(API_PlaceOrder(id)); }

void AddChips::RummyZulkPlaceOrder(const std::string& id) {
  start_step(API_RummyZulkPlaceOrder(id));
}

void AddChips::checkstatus() { start_step(API_checkstatus()); }

void AddChips::showtoastmessage(const std::string& message) {
  common::show_popup(engine(), message, 3.0);
}

engine::Task<> AddChips::API_AddCash() {
  destroy_children(content.get());
  tableobjects.clear();

  Quorvanta::RestRequest request{"api/plan"};
  request.form.add_user_id().add_token();
  request.check_invalid = true;
  auto result = co_await Quorvanta::post_rest<PlanDetailsWrapper>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  PlanDetails = std::move(*result.reply);

  // Two openings whose replies cross would otherwise both leave rows: each reply shows only
  // its own plans.
  destroy_children(content.get());
  tableobjects.clear();
  const bool upi = engine().shared<common::Backend>().settings.api_base.find("zulk") !=
                   std::string::npos;
  engine::Ref<AddChips> self(this);
  for (const PlanDetailchip& plan : PlanDetails.PlanDetails) {
    engine::GameObject& row = clone_row(engine(), prefab, content.get());
    tableobjects.emplace_back(&row);
    set_row_label(row, 1, plan.coin);
    if (engine::Text* price = row_label(row, 2, 0)) price->set_text(plan.price);
    engine::GameObject* buy = row.child(2);
    engine::Button* button = buy ? buy->get_component<engine::Button>() : nullptr;
    if (!button) continue;
    // The listener goes with the row's button; the shop may go first.
    button->on_click().connect([self, upi, id = plan.id] {
      if (!self) return;
      if (upi)
        self->RummyZulkPlaceOrder(id);
      else
        self->PlaceOrder(id);
    });
  }
}

engine::Task<> AddChips::API_PlaceOrder(std::string planid) {
  engine::log::debug("RES_Check + API_PlaceOrder + user_id " +
                     engine().shared<Quorvanta::Manager>().Id + " + plan_id " + planid);
  Quorvanta::RestRequest request{"api/plan/Place_Order_blinkpe"};
  request.form.add_user_id().add_token().add("plan_id", planid);
  auto result = co_await Quorvanta::post_rest<OrderDetails>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  orderDetails = std::move(*result.reply);
  if (orderDetails.code == 200) last_order_id_ = orderDetails.order_id;
  open_order(orderDetails.code, orderDetails.message, orderDetails.intent_url);
}

engine::Task<> AddChips::API_RummyZulkPlaceOrder(std::string planid) {
  engine::log::debug("RES_Check + API_PlaceOrder + user_id " +
                     engine().shared<Quorvanta::Manager>().Id + " + plan_id " + planid);
  Quorvanta::RestRequest request{"api/plan/Place_Order_upi"};
  request.form.add_user_id().add_token().add("plan_id", planid).add("extra", "");
  auto result =
      co_await Quorvanta::post_rest<RummyZulkOrderDetails>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  rummyzulkorderDetails = std::move(*result.reply);
  if (rummyzulkorderDetails.code == 200) last_order_id_ = rummyzulkorderDetails.order_id;
  open_order(rummyzulkorderDetails.code, rummyzulkorderDetails.message,
             rummyzulkorderDetails.Intent);
}

void AddChips::open_order(int code, const std::string& message, const std::string& url) {
  // An order the server did not accept has nothing to pay: its message says why.
  if (code != 200 || url.empty()) {
    showtoastmessage(message);
    return;
  }
  if (!is_payment_address(url)) {
    engine::log::error("Refused payment address: " + address_for_log(url));
    return;
  }
  OpenURLInBrowser(url);
}

engine::Task<> AddChips::API_checkstatus() {
  Quorvanta::RestRequest request{"api/plan/check_status"};
  request.form.add_user_id().add_token().add("order_id", std::to_string(last_order_id_));
  auto result = co_await Quorvanta::post_rest<account_wallet::status>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  if (!statustext) co_return;
  statustext->set_active(true);
  set_label(statustext.get(), result.reply->message);
}

void AddChips::OpenURLInBrowser(const std::string& url) {
  const engine::ActivityResult started = engine().shared<engine::Platform>().start_activity(
      engine::Intent{std::string(engine::kActionView), url});
  switch (started.kind) {
    case engine::ActivityResult::Kind::kStarted:
      return;
    case engine::ActivityResult::Kind::kNoActivity:
      engine::log::error("No application can handle this intent. URL: " + address_for_log(url));
      return;
    case engine::ActivityResult::Kind::kFailed:
      engine::log::error("Failed to launch intent: " + started.message);
      return;
  }
}

}  // namespace account_wallet
