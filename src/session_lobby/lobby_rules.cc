#include "session_lobby/lobby_rules.h"

#include "engine/log.h"
#include "session_lobby/rest_request.h"

namespace Quorvanta {

bool lobby_token_ready(const Manager& session) {
  if (!session.TokenLogIn.empty()) return true;
  engine::log::debug("Error: TokenLogIn is null.");
  return false;
}

std::optional<common::Decimal> lobby_wallet(const Manager& session) {
  auto wallet = common::Decimal::parse(session.Wallet);
  if (!wallet) engine::log::debug("RES_Check + the wallet is not a number");
  return wallet;
}

bool balance_covers(const std::optional<common::Decimal>& wallet, const common::Decimal& needed) {
  if (!wallet) {
    engine::log::debug("RES_Check + no wallet figure to compare");
    return false;
  }
  return *wallet >= needed;
}

bool balance_covers(const std::optional<common::Decimal>& wallet, std::string_view needed) {
  const auto stake = common::Decimal::parse(needed);
  if (!stake) {
    engine::log::debug("RES_Check + the boot value is not a number");
    return false;
  }
  return balance_covers(wallet, *stake);
}

void log_seatless_reply(const std::string& path) {
  engine::log::debug("RES_Check + code 205 from " + path + " names no seat; staying in the lobby");
}

std::optional<TableDataifalready> read_seated_reply(const std::string& body,
                                                    const std::string& path) {
  auto read = net::json_read<TableDataifalready>(body, net::JsonReader::kPlain);
  if (!read) {
    log_unreadable_reply(path, read.error);
    return std::nullopt;
  }
  if (read.value.table_data.empty()) {
    log_seatless_reply(path);
    return std::nullopt;
  }
  return std::move(read.value);
}

}  // namespace Quorvanta
