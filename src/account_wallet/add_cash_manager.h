#pragma once
// The manual deposit: the server's QR code for a UPI transfer made outside the app, the claim
// of that transfer by its UTR and amount, and the history of such claims. The server's staff
// credit the wallet; the app only shows the answers.
//
// A history row template has children 0 to 4, each with a label on its child 0: number, UTR,
// price, date, status.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace account_wallet {

// Reply of "api/Plan/get_qr".
struct GetQRApiResponse {
  int code = 0;
  std::string message, qr_image, upi_id;
};
RUMMY_RECORD(GetQRApiResponse, code, message, qr_image, upi_id)

// Reply of "api/Plan/addcash". The server names a refused claim by a code other than 200;
// a reply without a code (0) is an accepted claim when it echoes the UTR.
struct UPISuccessResponse {
  std::string message, Utr;
  int code = 0;
};
RUMMY_RECORD(UPISuccessResponse, message, Utr, code)

bool claim_accepted(const UPISuccessResponse& reply);

struct PurchaseHistoryItem {
  std::string id, user_id, plan_id, coin, price, payment, transaction_id, transaction_type,
      photo, status, utr, extra, razor_payment_id, json_response, added_date, updated_date,
      isDeleted;
};
RUMMY_RECORD(PurchaseHistoryItem, id, user_id, plan_id, coin, price, payment, transaction_id,
             transaction_type, photo, status, utr, extra, razor_payment_id, json_response,
             added_date, updated_date, isDeleted)

// Reply of "api/User/purchase_history".
struct PurchaseHistoryResponse {
  std::string message;
  std::vector<PurchaseHistoryItem> purchase_history;
  int code = 0;
};
RUMMY_RECORD(PurchaseHistoryResponse, message, purchase_history, code)

// "Pending", "Successfull" or "Rejected" for a claim's "0", "1" or "2"; "" for anything else.
std::string claim_status_word(const std::string& status);

class AddCashManager : public engine::ComponentOf<AddCashManager> {
 public:
  static constexpr double kMessageSeconds = 4.0;
  static constexpr const char* kThanks =
      ", Thank you for the purchase, our team will shortly add your amount into your wallet.";

  Quorvanta::Manager* CurrentPackage = nullptr;  // not owned; unset: the app's record
  GetQRApiResponse qrresponse;
  UPISuccessResponse upiresponse;
  PurchaseHistoryResponse historyResponse;
  engine::Ref<engine::GameObject> historypanel;
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> purchaseinfoprefab;
  engine::Ref<engine::Image> qrCodeImage;
  engine::Ref<engine::InputField> UTRinputfield;
  engine::Ref<engine::InputField> Amountinputfield;

  void addcashbutton();
  void purchaehistorybutton();
  void showtoastmessage(const std::string& message);

 protected:
  void on_enable() override;

 private:
  engine::Task<> API_GETQR();
  engine::Task<> API_AddCash();
  engine::Task<> API_PurchaseHistory();
};

}  // namespace account_wallet
