#pragma once
// The server settings: the reply of "api/user/setting" and the record it carries. The client
// reads only the logo and the two copyright names of it; the profile reply of the withdrawal
// screen carries the same record. The record holds server secrets among its keys, so no log
// line ever carries it.

#include <string>

#include "net/json_record.h"

namespace Quorvanta {

// 87 text keys, in the server's order.
struct Setting {
  std::string id, first_name, last_name, email_id, mobile, role, status, password,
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
      copyright_company_name, created_date, updated_date, isDeleted;
};
RUMMY_RECORD(Setting, id, first_name, last_name, email_id, mobile, role, status, password,
             sw_password, min_redeem, referral_amount, game_referral_percent, referral_id,
             referral_link, level_1, level_2, level_3, level_4, level_5, contact_us, about_us,
             refund_policy, terms, privacy_policy, help_support, admin_coin, jackpot_coin,
             jackpot_status, default_otp, game_for_private, app_version, app_url, logo,
             server_key, sms_url, joining_amount, admin_commission, whats_no, bonus, bonus_amount,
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

// Read with the plain-record reader.
struct UserSettingOutPuts {
  std::string message;
  Setting setting;
  int code = 0;
};
RUMMY_RECORD(UserSettingOutPuts, message, setting, code)

}  // namespace Quorvanta
