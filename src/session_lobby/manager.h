#pragma once
// The session record: the signed-in player's identity, tokens, balances, profile, bank and
// document details, a few server texts, the sound switch and small lobby state, for the run
// of the app. There is one per app, engine.shared<Quorvanta::Manager>(); components keep a
// pointer to it (CurrentPackage, data, manager) and read and write its fields directly, on the
// main thread only. It is never saved: only the signed-in identity is stored between runs
// (stored_keys.h). Filling it from a reply and emptying it at logout: session_fill.h.
//
// Fields are in their declared order; the ones marked "not used" are kept because the record
// carries them.

#include <string>
#include <vector>

namespace Quorvanta {

struct Manager {
  std::string Name;
  std::string Id;          // sent as user_id (or id) with every request
  std::string profilepic;  // file name under "data/post/"
  std::string Wallet;      // coin balance as the server writes it (decimal text)
  std::string Bonus_wallet;
  std::string winning_wallet;
  std::string unutilized_wallet;
  std::string Token;       // per-user token, sent as the form field token; secret
  std::string TokenLogIn;  // API access token for the "Token" header; secret; kept at logout
  int Time_remaining = 0;  // not used
  std::string Gameid;      // not used
  std::string ImgId;       // profile picture file name as the server gives it
  std::string Fcm;
  std::string App_version;
  bool IsInternet = false;  // not used
  int BetPlaceIndex = 0;    // last game button pressed in the main menu
  std::string Register = "register";  // the type of the one-time-code and register requests
  std::string Password;  // typed password, memory only: never stored or logged
  int Coin = 0;          // not used
  std::string Mobile;
  std::string Otp_id;  // otp_id of the last one-time-code reply, as decimal text
  std::string Referral;
  std::string referral_code;
  std::string plan_id;
  std::string currency = "usdt";
  std::string Avatar_Img;  // Base64 picture being uploaded
  std::string bank_name;
  std::string ifsc_code;
  std::string acc_holder_name;
  std::string acc_no;
  std::string passbook_img;
  std::string passbook_imgoutput;
  // Not used: the server settings are read from the replies instead.
  std::string min_redeem;
  std::string referral_amount;
  std::string contact_us;
  std::string terms;
  std::string privacy_policy;
  std::string help_support;
  std::string game_for_private;
  std::string app_version;
  std::string joining_amount;
  std::string whats_no;
  std::string bonus;  // second copy of the bonus balance
  // Not used.
  std::string payment_gateway;
  std::string symbol;
  std::string razor_api_key;
  std::string cashfree_client_id;
  std::string cashfree_stage;
  std::string paytm_mercent_id;
  std::string payumoney_key;
  std::string share_text;
  std::string bank_detail_field;
  std::string adhar_card_field;  // not used
  std::string adhar_card_img;
  std::string adhar_card_outputimg;
  std::string adhar_card_no;
  std::string Pan_no;
  std::string Pan_img;
  std::string Pan_imOutput;
  std::string upi_field;  // not used
  std::string referral_link;
  // Not used.
  std::string referral_id;
  std::string app_message;
  std::string upi_merchant_id;
  std::string upi_secret_key;
  std::string admin_commission;
  std::string upi_id;
  std::string extra_spinner;  // not used
  std::vector<std::string> avatarimg;  // avatar picture names offered by the server
  bool isSound = true;
  std::string notification_banner;  // home banner file name under "uploads/images/"
  bool dailyrewardcollected = false;
  std::string lastcollectedrewarddate;
};

}  // namespace Quorvanta
