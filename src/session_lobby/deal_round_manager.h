#pragma once
// The Deals Rummy lobby. It lists no tables: buttons write the boot value and the seat count
// straight into the Deals hand-off record, and one button opens the table when the wallet
// holds at least the lobby's minimum (the chosen boot value is not part of that rule).
//
// When the scene starts it asks whether the player already holds a Deals seat; a 205 reply
// hands over the seat's boot value with the seat count "2" and opens "DealRummy" at once.
// Any other reply, 411 among them, leaves the lobby as it is.

#include <optional>
#include <string>

#include "common/decimal_number.h"
#include "engine/object.h"
#include "engine/task.h"
#include "session_lobby/handoff_records.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

class DealRoundManager : public engine::ComponentOf<DealRoundManager> {
 public:
  // The app's records unless the scene sets others (not owned).
  DRummy_Data* data = nullptr;
  Manager* CurrentPackage = nullptr;
  // Request path, after the REST API base address.
  std::string rummydealobbiesurl = "api/RummyDeal/get_table_master";
  // The session's Wallet, read when the scene starts; nothing when it is not a number.
  std::optional<common::Decimal> walletBalance;
  common::Decimal minimumBalancerequired = kDefaultMinimum();
  std::string boot;      // the last boot value chosen
  std::string playerNo;  // the last seat count chosen

  void DealSelectButton(std::string bootvalue);
  void DealSelectnoofplayersButton(std::string playernumber);
  void startdealrummy();
  void LoadHomeScene();
  void showtoastmessage(std::string message);

  static common::Decimal kDefaultMinimum();  // 100

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Task<> DealPostRequestcheckfortable();
};

}  // namespace Quorvanta
