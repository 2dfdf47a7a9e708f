/*
 * Builds the payload of each table emit and turns each reply text into a small result that the
 * connection's handlers act on. On the way out, a builder fills a record from the identity and the
 * move, which `emit_object` then makes into JSON; on the way in, the JSON readers share one
 * parsing helper and report a failure as an empty or default result. Nothing is kept between
 * calls: the current game id, the variant and the leave permission come in as arguments, so the
 * order of calls does not matter here.
 */
#include "rummy_table/table_protocol.h"

#include <charconv>

#include "rummy_hand/card_names.h"

namespace rummy_table {

namespace {

constexpr char kCallStatus[] = "call_status";
constexpr char kLetsStart[] = "Lets Start!!!";

// `error` may be null, and it is written only on failure, so a caller must look at the result and
// not at the text.
template <class Record>
std::optional<Record> read(std::string_view text, std::string* error) {
  net::JsonRead<Record> r = net::json_read<Record>(text);
  if (!r) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return std::move(r.value);
}

std::optional<std::string> named_card(const std::string& name, std::string* why) {
  if (name.empty()) {
    if (why) *why = "the reply names no card";
    return std::nullopt;
  }
  return name;
}

}  // namespace

// Both tests true gives "5", a set alone "6", neither "0".
std::string group_code(bool is_sequence, bool is_set) {
  if (is_sequence) return "5";
  return is_set ? "6" : "0";
}

std::string hand_json(const std::vector<finalcarddata>& groups) { return net::json_write(groups); }

// ------------------------------------------------------------------ emits

TabbleData seat_request(const Identity& who, const HandOff& table) {
  // Values are matched to the record by position; two strings swapped here would still compile.
  return {who.user_id, who.token, table.no_of_players, table.boot_value};
}

TabbleData leave_request(const Identity& who) { return {who.user_id, who.token, {}, {}}; }

basicID basic_request(const Identity& who) { return {who.user_id, who.token}; }

GetDropCardData pile_request(const Identity& who) { return {who.user_id, who.token}; }

GameCardData dealt_cards_request(const Identity& who, const std::string& game_id) {
  return {who.user_id, who.token, game_id};
}

GameCardDropData drop_request(const Identity& who, std::string_view card, std::string json) {
  // The hand's names are held in lower case, so the card is put in upper case for the server.
  return {rummy_hand::upper_case(card), who.user_id, who.token, std::move(json)};
}

GamePackData hand_request(const Identity& who, std::string json) {
  return {who.user_id, who.token, std::move(json)};
}

std::string emit_log_line(std::string_view event, const nlohmann::json& object) {
  // Works on a copy, since the object to be sent must keep its token. Erasing by key throws on
  // JSON that is not an object, hence the test.
  nlohmann::json shown = object;
  if (shown.is_object()) shown.erase("token");
  return "RES_Check + " + std::string(event) + " " + shown.dump();
}

bool may_send_leave(const TableVariant& variant, bool permission) {
  return !variant.leave_needs_permission || permission;
}

// ------------------------------------------------------------------ replies

SeatReply read_seat_reply(std::string_view text) {
  SeatReply out;
  // An unreadable reply also gives `refused()` false, so `reply` has to be checked first.
  out.reply = read<SocketResponse>(text, &out.error);
  return out;
}

std::optional<SocketResponse> read_leave_reply(std::string_view text, std::string* error) {
  return read<SocketResponse>(text, error);
}

DealtCards read_dealt_cards(std::string_view text) {
  DealtCards out;
  out.record = read<JsonCardData>(text, &out.error);
  if (!out.record) return out;
  for (const MYCardData& entry : out.record->cards)
    out.names.push_back(rummy_hand::lower_case(entry.card));
  return out;
}

std::optional<std::string> read_deck_card(std::string_view text, std::string* why) {
  const std::optional<OneCard> reply = read<OneCard>(text, why);
  if (!reply) return std::nullopt;
  // Must precede `front()`, which is undefined on an empty list.
  if (reply->card.empty()) {
    if (why) *why = "the reply holds no card";
    return std::nullopt;
  }
  return named_card(reply->card.front().cards, why);
}

std::optional<std::string> read_pile_card(std::string_view text, std::string* why) {
  const std::optional<DropCardResponse> reply = read<DropCardResponse>(text, why);
  if (!reply) return std::nullopt;
  if (reply->card.empty()) {
    if (why) *why = "the reply holds no card";
    return std::nullopt;
  }
  return named_card(reply->card.front().card, why);
}

DropReply read_drop_reply(std::string_view text) {
  DropReply out;
  const std::optional<OnDropCardData> reply = read<OnDropCardData>(text, &out.error);
  if (!reply) return out;
  // Every code but 200 is a refusal, not just 406: a 500 gives kRefused with its message.
  // Unreadable text has already returned with the default kUnreadable.
  out.outcome = reply->code == kAcceptedCode ? DropOutcome::kAccepted : DropOutcome::kRefused;
  if (out.outcome == DropOutcome::kRefused) out.message = reply->message;
  return out;
}

std::optional<std::string> read_started_game(std::string_view text) {
  const std::optional<GameResponse> reply = read<GameResponse>(text, nullptr);
  if (!reply) return std::nullopt;
  return std::to_string(reply->game_id);
}

Trigger read_trigger(std::string_view text, const std::string& current_game_id) {
  // This one text keeps the current id; any other is itself taken as the new id, so "1507" gives
  // {"1507", true}.
  if (text == kCallStatus) return {current_game_id, false};
  return {std::string(text), true};
}

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // `from_chars` stops quietly at the first character it can't use: "12a" reads 12 but leaves
  // `ptr` short of `end`, and is rejected. A number too large for int sets `ec`.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

TimerTick read_rummy_timer(std::string_view text, bool writes_banner) {
  TimerTick out;
  out.label = "socket timer: " + std::string(text);
  out.seconds = whole_number(text);
  if (writes_banner && out.seconds) {
    const int s = *out.seconds;
    // 12 and 1 give the start text, 10 gives "10", and 0 gives "0".
    out.banner = (s == 1 || s >= 11) ? std::string(kLetsStart) : std::to_string(s);
  }
  return out;
}

}  // namespace rummy_table
