#pragma once
// The reply of the profile object's refresh ("api//User/profile"): the player's rows, the
// avatar names the avatar grid offers, the settings part and the lobby banners. Read with the
// plain reader; keys the record lacks are ignored, missing ones stay empty.

#include <optional>
#include <string>
#include <vector>

#include "net/json_record.h"
#include "session_lobby/login_records.h"

namespace Profile {

// Kept with the reply; nothing of the client reads these values.
struct Setting {
  std::string min_redeem, referral_amount, contact_us, terms, privacy_policy, help_support,
      game_for_private, app_version, joining_amount, whats_no, bonus, payment_gateway, symbol,
      razor_api_key, cashfree_client_id, cashfree_stage, paytm_mercent_id, payumoney_key,
      share_text, bank_detail_field, adhar_card_field, upi_field, referral_link, referral_id,
      app_message, upi_merchant_id, upi_secret_key, admin_commission, upi_id, extra_spinner;
};
RUMMY_RECORD(Setting, min_redeem, referral_amount, contact_us, terms, privacy_policy,
             help_support, game_for_private, app_version, joining_amount, whats_no, bonus,
             payment_gateway, symbol, razor_api_key, cashfree_client_id, cashfree_stage,
             paytm_mercent_id, payumoney_key, share_text, bank_detail_field, adhar_card_field,
             upi_field, referral_link, referral_id, app_message, upi_merchant_id, upi_secret_key,
             admin_commission, upi_id, extra_spinner)

// One lobby banner; the picture is `banner` under "uploads/banner/".
struct AppBanner {
  std::string id;
  std::string banner;
  std::string createdDate;
  std::optional<std::string> updatedDate;  // the server may send null
  std::string isDeleted;
};
RUMMY_RECORD(AppBanner, id, banner, createdDate, updatedDate, isDeleted)

struct ProfileAPIs {
  std::string message;
  std::vector<UserDatum> user_data;  // row 0 is the player
  std::vector<UserKyc> user_kyc;
  std::vector<UserBankDetail> user_bank_details;
  std::vector<std::string> avatar;  // avatar picture names under "data/post/"
  Setting setting;
  std::vector<AppBanner> app_banner;  // in display order
  int code = 0;
};
RUMMY_RECORD(ProfileAPIs, message, user_data, user_kyc, user_bank_details, avatar, setting,
             app_banner, code)

}  // namespace Profile
