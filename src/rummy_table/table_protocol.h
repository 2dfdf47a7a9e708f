#pragma once
// The table connection's own rules, in plain code: what each emit carries, what each reply
// means for the table, the hand JSON, and when the leave request may go out. Nothing here
// touches a socket, a scene or the clock; TableConnection's handlers read an event through
// these and apply the result.
//
//   DropReply r = read_drop_reply(R"({"code":406,"message":"Not your turn"})");
//   // r.outcome == DropOutcome::kRefused, r.message == "Not your turn"
//
//   hand_json({{"5", {"RP2", "RP3", "RP4"}}, {"0", {"BL9"}}})
//   // [{"card_group":"5","cards":["RP2","RP3","RP4"]},{"card_group":"0","cards":["BL9"]}]

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rummy_table/table_records.h"
#include "rummy_table/table_variant.h"

namespace rummy_table {

// The code of one hand group from the hand manager's two rule tests; the sequence test wins.
std::string group_code(bool is_sequence, bool is_set);
// The hand JSON: the groups as compact objects, `card_group` first, in the given order; "[]"
// for none.
std::string hand_json(const std::vector<finalcarddata>& groups);

// ------------------------------------------------------------------ emits

// Who sends: the session's id and per-user token.
struct Identity {
  std::string user_id;
  std::string token;
};

// The seat count and the stake of the table chosen in the lobby.
struct HandOff {
  std::string no_of_players;
  std::string boot_value;
};

TabbleData seat_request(const Identity& who, const HandOff& table);  // "get-table"
TabbleData leave_request(const Identity& who);                        // "leave-table"
basicID basic_request(const Identity& who);  // "start-game", "get-card"
GetDropCardData pile_request(const Identity& who);
GameCardData dealt_cards_request(const Identity& who, const std::string& game_id);
GameCardDropData drop_request(const Identity& who, std::string_view card, std::string json);
GamePackData hand_request(const Identity& who, std::string json);

// A payload as the object an emit sends, keys in declared order.
template <class Record>
nlohmann::json emit_object(const Record& record) {
  return nlohmann::json::parse(net::json_write(record));
}

// The log line of an emit: the event and the values sent, the token left out.
std::string emit_log_line(std::string_view event, const nlohmann::json& object);

// Whether "leave-table" goes out now.
bool may_send_leave(const TableVariant& variant, bool permission);

// ------------------------------------------------------------------ replies

inline constexpr int kAcceptedCode = 200;
inline constexpr int kRefusedCode = 406;

// "get-table": the reply kept, and whether the seat was refused.
struct SeatReply {
  std::optional<SocketResponse> reply;  // none: unreadable
  std::string error;                    // why it could not be read
  bool refused() const { return reply && reply->code == kRefusedCode; }
};
SeatReply read_seat_reply(std::string_view text);

// "leave-table": none when unreadable.
std::optional<SocketResponse> read_leave_reply(std::string_view text, std::string* error);

// "my-card": the record (none when unreadable) and the dealt names in lower case, in order.
struct DealtCards {
  std::optional<JsonCardData> record;
  std::vector<std::string> names;
  std::string error;
};
DealtCards read_dealt_cards(std::string_view text);

// "get-card" and "get-drop-card": the card named by the first entry, as the server spelled
// it; none (with `why`) for an unreadable reply, an empty list or an empty name.
std::optional<std::string> read_deck_card(std::string_view text, std::string* why);
std::optional<std::string> read_pile_card(std::string_view text, std::string* why);

// "drop-card".
enum class DropOutcome { kAccepted, kRefused, kUnreadable };
struct DropReply {
  DropOutcome outcome = DropOutcome::kUnreadable;
  std::string message;  // the server's text of a refusal, unchanged
  std::string error;    // why it could not be read
};
DropReply read_drop_reply(std::string_view text);

// "start-game": the game id in decimal; none when unreadable.
std::optional<std::string> read_started_game(std::string_view text);

// "trigger": the id the status poll is asked with, and whether it replaces the game id.
struct Trigger {
  std::string game_id;
  bool new_game_id = false;
};
Trigger read_trigger(std::string_view text, const std::string& current_game_id);

// "rummy_timer".
struct TimerTick {
  std::string label;                  // the socket timer label
  std::optional<int> seconds;         // none: not a whole number
  std::optional<std::string> banner;  // the waiting banner's text, where the variant writes it
};
TimerTick read_rummy_timer(std::string_view text, bool writes_banner);
// A whole number in decimal, an optional "-" first; nothing else, no blanks.
std::optional<int> whole_number(std::string_view text);

}  // namespace rummy_table
