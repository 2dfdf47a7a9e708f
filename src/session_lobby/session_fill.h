#pragma once
// How a login, an automatic login or the home page's profile reply fills the session record,
// and what logout empties. The three fills differ in where the per-user token and the mobile
// number come from and in which bank and document fields they touch:
//
//   login            Token from the reply's row, Mobile and Password as typed
//   automatic login  Token and Mobile from the stored identity; passbook and document
//                    pictures; the avatar names
//   home fill        Token and Mobile from the stored identity; bank details, document
//                    numbers, UPI id, referral code, banner, share text and referral link
//
// Everything is copied once per row of user_data, the reply-wide parts (avatar names, banner,
// share text, referral link) too: a reply without a player row changes nothing. Row i of
// user_data pairs with row i of user_kyc and of user_bank_details, when there is one; a
// missing row leaves its fields as they were.

#include <string>

#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

void fill_from_login(Manager& session, const newLogInOutputs& reply,
                     const std::string& typed_mobile, const std::string& typed_password);
void fill_from_automatic_login(Manager& session, const newLogInOutputs& reply,
                               const std::string& stored_mobile, const std::string& stored_token);
void fill_from_home(Manager& session, const newLogInOutputs& reply,
                    const std::string& stored_mobile, const std::string& stored_token);

// Empties the player's data (identity, balances, profile, bank and document fields, the
// reward date) and clears dailyrewardcollected. Keeps TokenLogIn, isSound, BetPlaceIndex,
// Register, Otp_id, Referral, referral_code, plan_id, currency, passbook_imgoutput,
// share_text, referral_link, notification_banner and avatarimg.
void empty_for_logout(Manager& session);

}  // namespace Quorvanta
