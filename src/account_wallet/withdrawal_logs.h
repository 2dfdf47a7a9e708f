#pragma once
// The withdrawal screen: the wallet's four balances, the redeem options the server offers, a
// withdrawal for the chosen option when the winning balance covers it, the server's answer,
// and the player's past withdrawals.
//
// An option row has the title label on child 1 / child 0, the Redeem button on child 2 and the
// amount label on child 3 / child 0. A log row has labels on children 0 to 3 (id, coin,
// status, date).

#include <string>
#include <vector>

#include "account_wallet/history_records.h"
#include "account_wallet/profile_apis.h"
#include "account_wallet/row_list.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace Redeem_M {

struct List {
  std::string id, img, title, coin, amount, isDeleted, created_date, updated_date;
};
RUMMY_RECORD(List, id, img, title, coin, amount, isDeleted, created_date, updated_date)

// Reply of "api/Redeem/list".
struct Redeem_Outputs {
  std::vector<Redeem_M::List> List;
  std::string message;
  int code = 0;
};
RUMMY_RECORD(Redeem_Outputs, List, message, code)

}  // namespace Redeem_M

namespace account_wallet {

// Reply of "api/Redeem/Withdraw".
struct RedeemOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(RedeemOutputs, message, code)

// One past withdrawal: the same row the profile panel's withdrawal log reads.
using Datum = Redeem_WithDrawal_log::List;

// Reply of "api/User/withdrawal_log".
struct WithDrawalLogsOutputs {
  std::string message;
  std::vector<Datum> data;
  int code = 0;
};
RUMMY_RECORD(WithDrawalLogsOutputs, message, data, code)

struct WithDrawalLogsDetials {
  engine::Ref<engine::GameObject> Panel, Withdraw, Redeem, Prefab, Parent, go;
  std::vector<engine::Ref<engine::GameObject>> Clone;
  engine::Ref<engine::GameObject> NoLogsFound;  // its child 0 holds a label
  engine::Ref<engine::GameObject> Total, Bonus, WinningWallet, UnutilizedWallet;
  engine::Ref<engine::Image> Profile;
};

struct Redeem_Details {
  HistroyDetails HistroyDetail;
  engine::Ref<engine::GameObject> MessagePanel;  // the label sits on child 0 / child 1
};

// True when the winning balance is strictly above the option's amount; false also when
// either is not a plain decimal number.
bool covers(const std::string& winning_wallet, const std::string& amount);

// "Pending" for "0", "Approve" for "1", "Reject" for anything else.
std::string withdrawal_status_word(const std::string& status);

class WithDrawalLogs : public engine::ComponentOf<WithDrawalLogs> {
 public:
  // The screen of the current home scene, or nullptr.
  static WithDrawalLogs* Instance(engine::Engine& engine);

  WithDrawalLogsDetials WithDrawalLogsDetial;
  WithDrawalLogsOutputs WithDrawalLogsOutput;
  Redeem_M::Redeem_Outputs Redeem_Output;
  Redeem_Details Redeem_Detail;
  Quorvanta::Manager* CurrentPackage = nullptr;  // not owned; unset: the app's record
  int Index_Ok = 0;
  // The profile panel the OK button returns to; the main menu puts its panel here.
  engine::Ref<engine::GameObject> ProfilePanel;

  void OnRedeem();
  void OnWithdrawalLog();
  void OnOk();
  // Shows `text` in the answer box.
  void show_message(const std::string& text);
  // Shows "Insufficient coin" in the notice box.
  void show_notice(const std::string& text);

 protected:
  void awake() override;

 private:
  engine::Task<> list_options();
  engine::Task<> list_withdrawals();
};

// On the button of one redeem option.
class Redeem : public engine::ComponentOf<Redeem> {
 public:
  std::string Redeem_Id;
  std::string img;
  engine::Ref<engine::Image> redeem_Image;
  RedeemOutputs RedeemOutput;
  std::string amount;
  std::string WinningWallet;
  Quorvanta::Manager* data = nullptr;  // not owned; unset: the app's record
  Profile::ProfileAPIs ProfileAPI;

  // Bound to the button on the row's own object when the component wakes.
  void RedeemClick();

  void on_cloned(const engine::CloneMap& map) override {
    redeem_Image = map.remap(redeem_Image);
  }

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Task<> load_picture();
  engine::Task<> withdraw();
};

}  // namespace account_wallet
