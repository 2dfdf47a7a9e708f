#pragma once
// Replies of the login family: login and profile (newLogInOutputs, read with the lenient
// reader), sign-up, one-time code and forgotten password (messageprint, lenient; the others
// plain). Field names are the JSON keys; the fields this client never reads are declared all
// the same so that the records match the wire.

#include <string>
#include <vector>

#include "net/json_record.h"

namespace Profile {

// The player's row of a login or profile reply.
struct UserDatum {
  std::string id, name, user_type, bank_detail, adhar_card, upi, password, mobile, email, source,
      gender, profile_pic, referral_code, referred_by, wallet, unutilized_wallet, winning_wallet,
      bonus_wallet, spin_remaining, fcm, table_id, poker_table_id, head_tail_room_id,
      rummy_table_id, ander_bahar_room_id, dragon_tiger_room_id, jackpot_room_id,
      seven_up_room_id, rummy_pool_table_id, rummy_deal_table_id, color_prediction_room_id,
      color_prediction_1_min_room_id, color_prediction_3_min_room_id, car_roulette_room_id,
      animal_roulette_room_id, ludo_table_id, red_black_id, baccarat_id, jhandi_munda_id,
      roulette_id, rummy_tournament_table_id, target_room_id, ander_bahar_plus_room_id,
      golden_wheel_room_id, golden_wheel_star, game_played, token, status, premium, app_version,
      user_category_id, unique_token, added_date, updated_date, isDeleted, user_category;
};
RUMMY_RECORD(UserDatum, id, name, user_type, bank_detail, adhar_card, upi, password, mobile,
             email, source, gender, profile_pic, referral_code, referred_by, wallet,
             unutilized_wallet, winning_wallet, bonus_wallet, spin_remaining, fcm, table_id,
             poker_table_id, head_tail_room_id, rummy_table_id, ander_bahar_room_id,
             dragon_tiger_room_id, jackpot_room_id, seven_up_room_id, rummy_pool_table_id,
             rummy_deal_table_id, color_prediction_room_id, color_prediction_1_min_room_id,
             color_prediction_3_min_room_id, car_roulette_room_id, animal_roulette_room_id,
             ludo_table_id, red_black_id, baccarat_id, jhandi_munda_id, roulette_id,
             rummy_tournament_table_id, target_room_id, ander_bahar_plus_room_id,
             golden_wheel_room_id, golden_wheel_star, game_played, token, status, premium,
             app_version, user_category_id, unique_token, added_date, updated_date, isDeleted,
             user_category)

// The identity-document row.
struct UserKyc {
  std::string id, user_id, pan_no, pan_img, aadhar_no, aadhar_img, status, reason, added_date,
      updated_date, isDeleted;
};
RUMMY_RECORD(UserKyc, id, user_id, pan_no, pan_img, aadhar_no, aadhar_img, status, reason,
             added_date, updated_date, isDeleted)

// The bank row.
struct UserBankDetail {
  std::string id, user_id, bank_name, ifsc_code, acc_holder_name, acc_no, passbook_img,
      added_date, updated_date, isDeleted;
};
RUMMY_RECORD(UserBankDetail, id, user_id, bank_name, ifsc_code, acc_holder_name, acc_no,
             passbook_img, added_date, updated_date, isDeleted)

}  // namespace Profile

namespace Quorvanta {

// The part of the server settings that comes with the login and profile reply.
struct settings {
  std::string min_redeem, referral_amount, contact_us, terms, privacy_policy, help_support,
      app_version, share_text, referral_link, referral_id;
};
RUMMY_RECORD(settings, min_redeem, referral_amount, contact_us, terms, privacy_policy,
             help_support, app_version, share_text, referral_link, referral_id)

// The reply of "api/User/login" and "api/User/profile". Read with the lenient reader.
struct newLogInOutputs {
  std::string message;
  std::vector<Profile::UserDatum> user_data;  // one row
  std::vector<Profile::UserKyc> user_kyc;     // one row or none
  std::vector<Profile::UserBankDetail> user_bank_details;  // one row or none
  std::vector<std::string> avatar;
  settings setting;
  std::string notification_image;  // under "uploads/images/"
  int code = 0;
};
RUMMY_RECORD(newLogInOutputs, message, user_data, user_kyc, user_bank_details, avatar, setting,
             notification_image, code)

// One group of a player's final hand. The table's status reply carries the same rows.
struct Cards {
  int card_group = 0;
  std::vector<std::string> cards;
};
RUMMY_RECORD(Cards, card_group, cards)

// One player's final hand: the element of the sign-up reply's user list (never read there)
// and of the table's status reply.
struct User {
  std::string user_id, packed, name, win, result, score;
  std::vector<Cards> cards;
};
RUMMY_RECORD(User, user_id, packed, name, win, result, score, cards)

// The reply of "api/User/register": kept, nothing of it is read.
struct newSignUpOutputs {
  std::string message;
  std::vector<User> user;
  std::string token;
  int code = 0;
};
RUMMY_RECORD(newSignUpOutputs, message, user, token, code)

// The reply of "api/User/send_otp".
struct OtpOutputs {
  std::string message;
  int otp_id = 0;
  int code = 0;
};
RUMMY_RECORD(OtpOutputs, message, otp_id, code)

// The reply of "api/User/forgot_password". Read with the lenient reader.
struct messageprint {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(messageprint, message, code)

// Declared for the one-time-code holder, which keeps it empty.
struct ForgotOutputs {
  std::string message;
  int code = 0;
};
RUMMY_RECORD(ForgotOutputs, message, code)

}  // namespace Quorvanta
