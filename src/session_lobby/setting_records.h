/*
 * Gives the settings reply a typed shape: a flat record of text fields nested in an envelope with
 * a message and a numeric code. Each struct is followed by a RUMMY_RECORD line that names its
 * members for net/json_record.h, so a member and its entry in that list change together.
 * UserSetting asks post_rest for the envelope type and keeps the whole of it. Nothing here
 * converts or checks a value: an amount, flag or date stays a string until its reader parses it.
 */
#pragma once
// The server's settings: the reply of "api/user/setting" and the settings record that the
// profile reply of the withdrawal screen carries too. Every value is text as the server sends
// it. Some keys are the service's own secrets: the record is never written to a log.

#include <string>

#include "net/json_record.h"

namespace Quorvanta {

struct Setting {
  std::string id;
  std::string first_name;
  std::string last_name;
  std::string email_id;
  std::string mobile;
  std::string role;
  std::string status;
  std::string password;
  std::string sw_password;
  std::string min_redeem;
  std::string referral_amount;
  std::string game_referral_percent;
  std::string referral_id;
  // ShareApp takes its referral_link and share_text from Manager, not from this record.
  std::string referral_link;
  std::string level_1;
  std::string level_2;
  std::string level_3;
  std::string level_4;
  std::string level_5;
  std::string contact_us;
  std::string about_us;
  std::string refund_policy;
  std::string terms;
  std::string privacy_policy;
  std::string help_support;
  std::string admin_coin;
  std::string jackpot_coin;
  std::string jackpot_status;
  std::string default_otp;
  std::string game_for_private;
  std::string app_version;
  std::string app_url;
  std::string logo;
  std::string server_key;
  std::string sms_url;
  std::string joining_amount;
  std::string admin_commission;
  std::string whats_no;
  std::string bonus;
  std::string bonus_amount;
  std::string payment_gateway;
  // The rule against logging covers the whole record, because keys like this one are ordinary
  // members beside the harmless ones.
  std::string neokred_client_secret;
  std::string neokred_project_id;
  std::string upi_id;
  std::string symbol;
  std::string upi_merchant_id;
  std::string upi_secret_key;
  std::string razor_api_key;
  std::string razor_secret_key;
  std::string cashfree_client_id;
  std::string cashfree_client_secret;
  std::string cashfree_stage;
  // The macro below receives nothing but member names, so respelling mercent, adhar or bacarate
  // would change the name handed to it.
  std::string paytm_mercent_id;
  std::string paytm_mercent_key;
  std::string payumoney_key;
  std::string payumoney_salt;
  std::string share_text;
  std::string bank_detail_field;
  std::string adhar_card_field;
  std::string upi_field;
  std::string ban_states;
  std::string app_message;
  std::string robot_teenpatti;
  std::string robot_rummy;
  std::string extra_spinner;
  std::string ander_bahar_random;
  std::string dragon_tiger_random;
  std::string jackpot_random;
  std::string up_down_random;
  std::string car_roulette_random;
  std::string animal_roulette_random;
  std::string color_prediction_random;
  std::string color_prediction_1_min_random;
  std::string color_prediction_3_min_random;
  std::string head_tail_random;
  std::string red_black_random;
  std::string bacarate_random;
  std::string jhandi_munda_random;
  std::string roulette_random;
  std::string ander_bahar_plus_random;
  std::string target_random;
  std::string golden_wheel_random;
  std::string copyright_project_name;
  std::string copyright_company_name;
  std::string created_date;
  std::string updated_date;
  // Text like the other flags: a value of "0" would still be a non-empty string, so compare the
  // content instead of testing for emptiness.
  std::string isDeleted;
};
// Lists every member of Setting in declaration order. A member added only to the struct would be
// unknown to the macro.
RUMMY_RECORD(Setting, id, first_name, last_name, email_id, mobile, role, status, password,
             sw_password, min_redeem, referral_amount, game_referral_percent, referral_id,
             referral_link, level_1, level_2, level_3, level_4, level_5, contact_us, about_us,
             refund_policy, terms, privacy_policy, help_support, admin_coin, jackpot_coin,
             jackpot_status, default_otp, game_for_private, app_version, app_url, logo, server_key,
             sms_url, joining_amount, admin_commission, whats_no, bonus, bonus_amount,
             payment_gateway, neokred_client_secret, neokred_project_id, upi_id, symbol,
             upi_merchant_id, upi_secret_key, razor_api_key, razor_secret_key, cashfree_client_id,
             cashfree_client_secret, cashfree_stage, paytm_mercent_id, paytm_mercent_key,
             payumoney_key, payumoney_salt, share_text, bank_detail_field, adhar_card_field,
             upi_field, ban_states, app_message, robot_teenpatti, robot_rummy, extra_spinner,
             ander_bahar_random, dragon_tiger_random, jackpot_random, up_down_random,
             car_roulette_random, animal_roulette_random, color_prediction_random,
             color_prediction_1_min_random, color_prediction_3_min_random, head_tail_random,
             red_black_random, bacarate_random, jhandi_munda_random, roulette_random,
             ander_bahar_plus_random, target_random, golden_wheel_random, copyright_project_name,
             copyright_company_name, created_date, updated_date, isDeleted)

struct UserSettingOutPuts {
  std::string message;
  // Held by value, so Setting has to be complete above this point.
  Setting setting;
  // A plain int has no value unless given one. An envelope that no reply has filled therefore
  // reads 0, with empty texts.
  int code = 0;
};
RUMMY_RECORD(UserSettingOutPuts, message, setting, code)

}  // namespace Quorvanta
