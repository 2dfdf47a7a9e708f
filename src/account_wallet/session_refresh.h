#pragma once
// The session refresh after a picture upload: "api/User/profile" with fcm "", app_version "1",
// id and token, answered like the login (newLogInOutputs, lenient reader).
//
//   auto r = co_await post_session_refresh(&engine());
//   if (r.ok() && r.reply->code == 200) fill_after_upload(session, *r.reply, mobile, token);

#include <string>

#include "engine/engine.h"
#include "engine/task.h"
#include "session_lobby/login_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

engine::Task<Quorvanta::RestResult<Quorvanta::newLogInOutputs>> post_session_refresh(
    engine::Engine* engine);

// What the refresh after a document upload takes into the session: per user row the identity,
// balances and picture name, Token and Mobile from the stored identity; then the passbook from
// the first bank row and both document pictures from the first KYC row, when there are such
// rows. Password is left alone.
void fill_after_upload(Quorvanta::Manager& session, const Quorvanta::newLogInOutputs& reply,
                       const std::string& stored_mobile, const std::string& stored_token);

}  // namespace account_wallet
