#pragma once
// What the lobbies share: the refusal of a request while the API access token is missing, the
// balance rule, and the reading of a seated (205) reply. Both sides of the balance rule are
// read as common::Decimal, so a wallet equal to the stake joins and a value that is not a
// number refuses the join instead of passing or failing by accident.

#include <optional>
#include <string>
#include <string_view>

#include "common/decimal_number.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/task.h"
#include "session_lobby/lobby_records.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

inline constexpr const char* kInsufficentBalance = "Insufficent Balance. please add the fund.....";

// False, with the line "Error: TokenLogIn is null.", while the session has no API access
// token: a lobby request then ends before anything is sent.
bool lobby_token_ready(const Manager& session);

// One lobby request: refused before sending while `session` has no API access token (the
// result then holds no reply), else `line` (when not empty) goes to the log and the request
// is posted and read as Reply. `session` is read before the request goes out only.
template <class Reply>
engine::Task<RestResult<Reply>> post_lobby(engine::Engine* engine, const Manager* session,
                                           RestRequest request, std::string line = {}) {
  if (!lobby_token_ready(*session)) co_return RestResult<Reply>{};
  if (!line.empty()) engine::log::debug(line);
  auto result = co_await post_rest<Reply>(engine, std::move(request));
  co_return result;
}

// The session's `Wallet` as a number; nothing (and a log line) when it is not one.
std::optional<common::Decimal> lobby_wallet(const Manager& session);

// The balance rule: the wallet is at least `needed`. False, with a log line naming the side,
// when either side is not a number.
bool balance_covers(const std::optional<common::Decimal>& wallet, std::string_view needed);
bool balance_covers(const std::optional<common::Decimal>& wallet, const common::Decimal& needed);

// The line for a 205 reply of `path` that names no seat.
void log_seatless_reply(const std::string& path);

// A reply that said 205, read again as the seated record. Nothing, with a log line, when it is
// not that record or names no seat: the player then stays in the lobby.
std::optional<TableDataifalready> read_seated_reply(const std::string& body,
                                                    const std::string& path);

}  // namespace Quorvanta
