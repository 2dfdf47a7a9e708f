#pragma once
// Replies of the profile panel's history pages: the winning history, the wallet histories of
// the Dragon Tiger and roulette games, and the withdrawal log. Read with the plain reader: a
// missing key stays empty or 0.

#include <string>
#include <vector>

#include "account_wallet/row_list.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "net/json_record.h"

namespace WiningHistory {

struct AllPurchase {
  std::string coin, price, updated_date, type, user_id;
};
RUMMY_RECORD(AllPurchase, coin, price, updated_date, type, user_id)

// Reply of "api/User/winning_history".
struct WiningHistory_Outputs {
  std::vector<WiningHistory::AllPurchase> AllPurchase;
  std::string message;
  int code = 0;
};
RUMMY_RECORD(WiningHistory_Outputs, AllPurchase, message, code)

}  // namespace WiningHistory

namespace Quorvant_Histroy_Dragon {

struct GameLog {
  std::string id, dragon_tiger_id, user_id, bet, amount, winning_amount, user_amount,
      comission_amount, added_date, room_id;
};
RUMMY_RECORD(GameLog, id, dragon_tiger_id, user_id, bet, amount, winning_amount, user_amount,
             comission_amount, added_date, room_id)

// Reply of "api/User/wallet_history_dragon".
struct GameHistoryD_Outputs {
  std::vector<Quorvant_Histroy_Dragon::GameLog> GameLog;
  std::string MinRedeem, message;
  int code = 0;
};
RUMMY_RECORD(GameHistoryD_Outputs, GameLog, MinRedeem, message, code)

}  // namespace Quorvant_Histroy_Dragon

namespace Quorvant_Histroy_Roulette {

struct GameLog {
  std::string id, roulette_id, user_id, bet, amount, winning_amount, user_amount,
      comission_amount, added_date, room_id;
};
RUMMY_RECORD(GameLog, id, roulette_id, user_id, bet, amount, winning_amount, user_amount,
             comission_amount, added_date, room_id)

// Reply of "api/User/wallet_history_roulette".
struct GameHistoryR_Outputs {
  std::vector<Quorvant_Histroy_Roulette::GameLog> GameLog;
  std::string MinRedeem, message;
  int code = 0;
};
RUMMY_RECORD(GameHistoryR_Outputs, GameLog, MinRedeem, message, code)

}  // namespace Quorvant_Histroy_Roulette

namespace Redeem_WithDrawal_log {

struct List {
  std::string id, user_id, redeem_id, coin, mobile, status, created_date, updated_date,
      isDeleted, user_name, user_mobile, bank_detail, adhar_card, upi;
};
RUMMY_RECORD(List, id, user_id, redeem_id, coin, mobile, status, created_date, updated_date,
             isDeleted, user_name, user_mobile, bank_detail, adhar_card, upi)

// Reply of "api/Redeem/WithDrawal_log".
struct RedeemWithDrawalLogOutputs {
  std::vector<Redeem_WithDrawal_log::List> List;
  std::string message;
  int code = 0;
};
RUMMY_RECORD(RedeemWithDrawalLogOutputs, List, message, code)

}  // namespace Redeem_WithDrawal_log

namespace account_wallet {

struct WiningHisyDetails {
  HistroyDetails HistroyDetail;
  engine::Ref<engine::GameObject> TransactionHistory;
};

struct RedeemWithDrawalLogDetails {
  HistroyDetails HistroyDetail;
  engine::Ref<engine::GameObject> RedeemHistoryPanel;
};

}  // namespace account_wallet
