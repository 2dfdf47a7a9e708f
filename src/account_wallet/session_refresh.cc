/*
 * Fetches the user's profile again and copies the reply into the session record. The two functions
 * are separate steps: the caller awaits post_session_refresh, checks the result, and only then
 * passes the reply to fill_after_upload.
 */
#include "account_wallet/session_refresh.h"

#include <utility>

namespace account_wallet {

engine::Task<Quorvanta::RestResult<Quorvanta::newLogInOutputs>> post_session_refresh(
    engine::Engine* engine) {
  Quorvanta::RestRequest request{"api/User/profile"};
  request.reader = net::JsonReader::kLenient;
  request.form.add("fcm", "").add("app_version", "1").add_user_id("id").add_token();
  auto result = co_await Quorvanta::post_rest<Quorvanta::newLogInOutputs>(engine,
                                                                          std::move(request));
  co_return result;
}

void fill_after_upload(Quorvanta::Manager& s, const Quorvanta::newLogInOutputs& reply,
                       const std::string& stored_mobile, const std::string& stored_token) {
  // With several user rows the last one wins, since each pass overwrites the same fields; with
  // none, these fields keep their old values.
  for (const Profile::UserDatum& row : reply.user_data) {
    s.Name = row.name;
    s.Id = row.id;
    s.Wallet = row.wallet;
    s.bonus = row.bonus_wallet;
    s.winning_wallet = row.winning_wallet;
    s.unutilized_wallet = row.unutilized_wallet;
    // The same balance goes into bonus and Bonus_wallet, as the picture name goes into ImgId and
    // profilepic, so both fields of a pair must be changed together.
    s.Bonus_wallet = row.bonus_wallet;
    s.Token = stored_token;
    s.ImgId = row.profile_pic;
    s.profilepic = row.profile_pic;
    s.Fcm = row.fcm;
    s.App_version = row.app_version;
    s.Mobile = stored_mobile;
  }
  if (reply.user_bank_details.empty()) return;
  s.passbook_img = reply.user_bank_details[0].passbook_img;
  if (reply.user_kyc.empty()) return;
  s.adhar_card_img = reply.user_kyc[0].aadhar_img;
  s.Pan_img = reply.user_kyc[0].pan_img;
}

}  // namespace account_wallet
