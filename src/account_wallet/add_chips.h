#pragma once
// The chip shop: the server's plans as rows with a buy button each, an order for the chosen
// plan whose payment address goes to the device's payment app, and a status button that asks
// how the last order stands. The coins arrive on the server's side; the shop never touches the
// wallet.
//
// A plan row template has the coin label on child 1 and the buy button on child 2, whose child
// 0 holds the price label. The order path is fixed by the deployment: an API base address that
// contains "zulk" orders through UPI, any other through the payment page.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_button.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace account_wallet {

struct PlanDetailchip {
  std::string id, coin, price, title, added_date, updated_date, isDeleted;
};
RUMMY_RECORD(PlanDetailchip, id, coin, price, title, added_date, updated_date, isDeleted)

// Reply of "api/plan".
struct PlanDetailsWrapper {
  int code = 0;
  std::string message;
  std::vector<PlanDetailchip> PlanDetails;
};
RUMMY_RECORD(PlanDetailsWrapper, code, message, PlanDetails)

// Reply of "api/plan/Place_Order_blinkpe".
struct OrderDetails {
  int order_id = 0;
  std::string Total_Amount, intent_url, message;
  int code = 0;
};
RUMMY_RECORD(OrderDetails, order_id, Total_Amount, intent_url, message, code)

// Reply of "api/plan/Place_Order_upi".
struct RummyZulkOrderDetails {
  int order_id = 0;
  std::string Total_Amount, Intent, message;
  int code = 0;
};
RUMMY_RECORD(RummyZulkOrderDetails, order_id, Total_Amount, Intent, message, code)

// Reply of "api/plan/check_status".
struct status {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(status, message, code)

// True for an order address the shop may hand to the device: http, https or upi, with
// something after the scheme and no blanks or control characters.
bool is_payment_address(const std::string& url);

class AddChips : public engine::ComponentOf<AddChips> {
 public:
  Quorvanta::Manager* CurrentPackage = nullptr;  // not owned; unset: the app's record
  PlanDetailsWrapper PlanDetails;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> prefab;
  std::vector<engine::Ref<engine::GameObject>> tableobjects;
  OrderDetails orderDetails;
  RummyZulkOrderDetails rummyzulkorderDetails;
  engine::Ref<engine::Button> status;  // bound to checkstatus() by the scene
  engine::Ref<engine::GameObject> statustext;

  void PlaceOrder(const std::string& id);
  void RummyZulkPlaceOrder(const std::string& id);
  void checkstatus();
  // Hands `url` to the device as a VIEW intent; what fails goes to the error log only.
  void OpenURLInBrowser(const std::string& url);
  void showtoastmessage(const std::string& message);

  // The order the status button names: the last one placed through either path.
  int last_order_id() const { return last_order_id_; }

 protected:
  void on_enable() override;

 private:
  engine::Task<> API_AddCash();
  engine::Task<> API_PlaceOrder(std::string planid);
  engine::Task<> API_RummyZulkPlaceOrder(std::string planid);
  engine::Task<> API_checkstatus();
  // Opens an order's address when the order was accepted and the address is one to open.
  void open_order(int code, const std::string& message, const std::string& url);

  int last_order_id_ = 0;
};

}  // namespace account_wallet
