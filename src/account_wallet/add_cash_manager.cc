/*
 * Drives the deposit screen through three separate tasks: enabling the component loads the QR
 * picture, and the two button handlers send a claim or list earlier ones. Each task posts a form
 * and waits. A failed post ends it quietly, with the stored reply and the widgets untouched;
 * otherwise the reply moves into its member, and the widgets are updated from there.
 */
#include "account_wallet/add_cash_manager.h"

#include "account_wallet/row_list.h"
#include "common/picture_download.h"
#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

// Code 0 is also the field's default, so the echoed UTR decides: code 0 with "123" passes, code 0
// with an empty Utr fails, and code 411 fails even with a UTR.
bool claim_accepted(const UPISuccessResponse& reply) {
  return reply.code == 200 || (reply.code == 0 && !reply.Utr.empty());
}

std::string claim_status_word(const std::string& status) {
  if (status == "0") return "Pending";
  if (status == "1") return "Successfull";
  if (status == "2") return "Rejected";
  return "";
}

void AddCashManager::on_enable() { start_step(API_GETQR()); }
void AddCashManager::addcashbutton() { start_step(API_AddCash()); }
void AddCashManager::purchaehistorybutton() { start_step(API_PurchaseHistory()); }

void AddCashManager::showtoastmessage(const std::string& message) {
  common::show_popup(engine(), message, kMessageSeconds);
}

engine::Task<> AddCashManager::API_GETQR() {
  Quorvanta::RestRequest request{"api/Plan/get_qr"};
  request.form.add_user_id().add_token();
  auto result = co_await Quorvanta::post_rest<GetQRApiResponse>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  qrresponse = std::move(*result.reply);

  common::PictureOptions options;
  options.memory_rule = false;
  common::PictureResult picture =
      co_await common::download_picture_at(&engine(), qrresponse.qr_image, options);
  if (!picture.ok()) {
    engine::log::error("Error downloading image: " + picture.error);
    co_return;
  }
  if (qrCodeImage) qrCodeImage->set_sprite(*picture.sprite);
}

engine::Task<> AddCashManager::API_AddCash() {
  // Sent as typed: the server judges the claim.
  const std::string utr = UTRinputfield ? UTRinputfield->text() : std::string();
  // Both texts are copied before the wait, so typing during the request can't alter the claim; an
  // unset field sends an empty string.
  const std::string price = Amountinputfield ? Amountinputfield->text() : std::string();
  Quorvanta::RestRequest request{"api/Plan/addcash"};
  request.form.add("utr", utr).add_user_id().add("price", price).add_token();
  auto result = co_await Quorvanta::post_rest<UPISuccessResponse>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  upiresponse = std::move(*result.reply);
  if (!claim_accepted(upiresponse)) {
    // The player corrects the claim and sends it again; nothing typed is lost.
    showtoastmessage(upiresponse.message);
    co_return;
  }
  showtoastmessage(upiresponse.message + kThanks);
  // Cleared only once the claim is accepted, so the same UTR isn't left in the form to be sent
  // twice.
  if (UTRinputfield) UTRinputfield->set_text("");
  if (Amountinputfield) Amountinputfield->set_text("");
  game_object().set_active(false);
}

engine::Task<> AddCashManager::API_PurchaseHistory() {
  Quorvanta::RestRequest request{"api/User/purchase_history"};
  request.form.add_user_id();
  auto result =
      co_await Quorvanta::post_rest<PurchaseHistoryResponse>(&engine(), std::move(request));
  if (!result.ok()) co_return;
  historyResponse = std::move(*result.reply);
  if (historypanel) historypanel->set_active(true);
  // Rows go only after a good reply, so a failed reload keeps the old list; without this, a second
  // press would append duplicates.
  destroy_children(parent.get());
  for (std::size_t i = 0; i < historyResponse.purchase_history.size(); ++i) {
    // The reference into the member stays valid because the loop never suspends, so no later reply
    // can replace the list midway.
    const PurchaseHistoryItem& claim = historyResponse.purchase_history[i];
    engine::GameObject& row = clone_row(engine(), purchaseinfoprefab, parent.get());
    set_row_label(row, 0, std::to_string(i + 1));
    set_row_label(row, 1, claim.utr);
    set_row_label(row, 2, claim.price);
    set_row_label(row, 3, claim.added_date);
    set_row_label(row, 4, claim_status_word(claim.status));
  }
}

}  // namespace account_wallet
