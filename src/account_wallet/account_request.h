#pragma once
// A REST request of the account screens. Their replies carry the player's names, document
// numbers and pictures, so none of them is shown in the log (only its size).
//
//   Quorvanta::RestRequest request = account_wallet::account_request("api/user/update_kyc");
//   request.form.add_user_id().add_token().add("aadhar_no", number);

#include <string>
#include <utility>

#include "session_lobby/rest_request.h"

namespace account_wallet {

inline Quorvanta::RestRequest account_request(std::string path) {
  Quorvanta::RestRequest request{std::move(path)};
  request.log_reply = false;
  return request;
}

}  // namespace account_wallet
